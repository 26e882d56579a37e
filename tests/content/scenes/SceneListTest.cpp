// What every playable scene carries, checked over the registered scene list,
// so a scene added later is held to the same rules: a loading screen for the
// held loads, the settings popup wherever a screen has a settings button,
// and buttons that answer a press.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/core/Prefab.h"
#include "game/battle/Battle.h"
#include "game/core/PyloButton.h"
#include "game/home/StoryController.h"
#include "game/home/ItemCollection.h"
#include "game/home/ItemCollection_An.h"
#include "game/core/ScreenLoading.h"
#include "game/core/UIManager.h"
#include "game/rewards/PopupSetting.h"
#include "tests/content/SceneFixture.h"

namespace {

class SceneListTest : public contenttest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(error)) << error;
    }
    // The scenes a player plays in (the splash and the review stage are not modes).
    static std::vector<std::string> ModeScenes() {
        std::vector<std::string> out;
        for (const std::string& n : engine::SceneManager::Names())
            if (n != "Loading" && n != "Gallery") out.push_back(n);
        return out;
    }
    static void Load(const std::string& name) {
        engine::SceneManager::LoadScene(name);
        Frames(3);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), name);
    }
};

// The pictures made ahead of a mode are pictures the game has, its big
// backdrop first where it has one.
TEST_F(SceneListTest, PicturesMadeAheadAreKnownPicturesBackdropFirst) {
    engine::SpriteRegistry& reg = engine::SpriteRegistry::Global();
    for (const char* scene : {"Mixbeat", "Party", "Battle", "Story", "Home", "MixMonsterNormal"}) {
        SCOPED_TRACE(scene);
        const std::vector<std::string> names = content::ScenePicturesAhead(scene);
        ASSERT_FALSE(names.empty());
        for (const std::string& n : names) EXPECT_TRUE(reg.Has(n)) << n;
    }
    EXPECT_EQ(content::ScenePicturesAhead("Mixbeat").front(), "bg/mixbeat");
    EXPECT_EQ(content::ScenePicturesAhead("Battle").front(), "bg/battle");
    EXPECT_TRUE(content::ScenePicturesAhead("Gallery").empty());
    EXPECT_TRUE(content::ScenePicturesAhead("Nowhere").empty());
}

// The sounds made ahead of a scene are exactly the ones its builder takes,
// so none of them is decoded in the frame the scene is built in.
TEST_F(SceneListTest, SoundsMadeAheadAreTheOnesTheSceneTakes) {
    auto names = [](const std::vector<engine::ClipPtr>& clips) {
        std::vector<std::string> out;
        for (const engine::ClipPtr& c : clips) out.push_back(c ? c->name() : "(none)");
        return out;
    };
    Load("Battle");
    const Battle* battle = engine::FindObjectOfType<Battle>(true);
    ASSERT_TRUE(battle);
    EXPECT_FALSE(battle->danceSounds.empty());
    EXPECT_EQ(content::SceneSoundsAhead("Battle"), names(battle->danceSounds));
    Load("Story");
    const StoryController* story = engine::FindObjectOfType<StoryController>(true);
    ASSERT_TRUE(story);
    EXPECT_EQ(content::SceneSoundsAhead("Story"), names({story->music}));
    for (const char* scene : {"Home", "Party", "Gallery", "Nowhere"}) EXPECT_TRUE(content::SceneSoundsAhead(scene).empty()) << scene;
}

TEST_F(SceneListTest, EveryModeSceneCarriesALoadingScreenAndItsSettingsPopup) {
    ASSERT_GE(ModeScenes().size(), 2u);
    for (const std::string& name : ModeScenes()) {
        SCOPED_TRACE(name);
        Load(name);
        UIManager* ui = UIManager::Current();
        ASSERT_NE(ui, nullptr);
        ScreenLoading* loading = ui->GetScreen<ScreenLoading>();
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->isShowing);
        const bool hasSettingsButton = !engine::World::Get().FindObjectsByPath("btnSetting", true).empty();
        if (hasSettingsButton) {
            EXPECT_NE(ui->GetPopup<PopupSetting>(), nullptr);
        }
    }
}

TEST_F(SceneListTest, EveryButtonOfEverySceneIsTheGamesButtonWithAPressOrABackdrop) {
    for (const std::string& name : engine::SceneManager::Names()) {
        SCOPED_TRACE(name);
        Load(name);
        EXPECT_TRUE(engine::World::Get().FindObjectsOfType<engine::Button>(true).empty());
        auto buttons = engine::World::Get().FindObjectsOfType<Pylo::Runtime::PyloButton>(true);
        for (auto* b : buttons) {
            bool press = false;
            for (int t = 0; t < Pylo::Runtime::PyloButton::kTypeCount; ++t) press |= b->animatedButtonStatus[t];
            // Only full-screen backdrops, which close what covers the screen, stand still.
            const auto* rt = b->gameObject()->GetComponent<engine::RectTransform>();
            const bool backdrop = rt && rt->anchorMin() == engine::Vec2{0, 0} && rt->anchorMax() == engine::Vec2{1, 1};
            EXPECT_TRUE(press || backdrop) << b->gameObject()->name;
        }
    }
}

// A caption's box lies inside its button, and its text inside the box (or
// on two lines once the font is at its floor).
TEST_F(SceneListTest, EveryButtonCaptionStaysInsideItsButton) {
    for (const std::string& name : engine::SceneManager::Names()) {
        SCOPED_TRACE(name);
        Load(name);
        for (auto* b : engine::World::Get().FindObjectsOfType<Pylo::Runtime::PyloButton>(true)) {
            auto* br = b->gameObject()->GetComponent<engine::RectTransform>();
            if (!br) continue;
            const engine::Rect outer = br->worldRect();
            if (outer.width <= 1) continue;  // scaled away until it pops in
            for (auto& child : b->gameObject()->children()) {
                auto* t = child->GetComponent<engine::Text>();
                if (!t || t->text.empty()) continue;
                auto* tr = child->GetComponent<engine::RectTransform>();
                const engine::Rect box = tr->worldRect();
                const std::string who = name + ": " + b->gameObject()->name + "/" + child->name;
                // A caption under an icon button (as on Home's side columns) is not on its face.
                const float mid = box.center().y;
                if (mid < outer.y || mid > outer.yMax()) continue;
                EXPECT_GE(box.x, outer.x - 0.5f) << who;
                EXPECT_LE(box.xMax(), outer.xMax() + 0.5f) << who;
                engine::TextRasterizer* m = engine::Text::measurer();
                ASSERT_NE(m, nullptr);
                engine::TextStyle style = t->Style();
                style.maxWidth = 0;
                if (!t->wrap && !t->ellipsis) {
                    EXPECT_LE(m->Measure(t->Runs(), style).width, tr->rect().width + 0.5f) << who;
                }
            }
        }
    }
}

// A picture on a button (a lock, an AD badge, an icon) stays clear of the
// caption's ink, wherever under the button the caption sits (a lock mask
// carries a caption of its own).
TEST_F(SceneListTest, NoPictureOnAButtonCoversItsCaption) {
    for (const std::string& name : ModeScenes()) {
        SCOPED_TRACE(name);
        Load(name);
        engine::TextRasterizer* m = engine::Text::measurer();
        ASSERT_NE(m, nullptr);
        for (auto* b : engine::World::Get().FindObjectsOfType<Pylo::Runtime::PyloButton>()) {
            auto* br = b->gameObject()->GetComponent<engine::RectTransform>();
            if (!br || br->worldRect().width <= 1) continue;
            const engine::Rect face = br->worldRect();
            std::vector<engine::Rect> inks, pictures;
            std::vector<std::string> names;
            // In drawing order: a picture over the whole face (a lock mask)
            // hides the captions drawn before it.
            std::function<void(engine::Object*)> visit = [&](engine::Object* o) {
                auto* r = o->GetComponent<engine::RectTransform>();
                const engine::Rect box = r ? r->worldRect() : engine::Rect{};
                auto* t = o->GetComponent<engine::Text>();
                auto* img = o->GetComponent<engine::Image>();
                if (r && t && !t->text.empty() && box.center().y >= face.y && box.center().y <= face.yMax()) {
                    const std::string who = name + ": " + b->gameObject()->name + "/" + o->name;
                    EXPECT_GE(box.x, face.x - 0.5f) << who;
                    EXPECT_LE(box.xMax(), face.xMax() + 0.5f) << who;
                    engine::TextStyle style = t->Style();
                    style.maxWidth = t->wrap ? r->rect().width : 0;
                    const engine::TextMetrics ink = m->Measure(t->Runs(), style);
                    const float scale = r->rect().width > 0 ? box.width / r->rect().width : 1;
                    const float w = std::min(ink.width, r->rect().width) * scale, h = ink.height * scale;
                    float x = box.center().x - w * 0.5f;
                    if (t->alignment == engine::TextAlign::Left) x = box.x;
                    if (t->alignment == engine::TextAlign::Right) x = box.xMax() - w;
                    inks.push_back({x, box.center().y - h * 0.5f, w, h});
                    names.push_back(who);
                } else if (r && img && img->color.a > 0 && box.width > 1) {
                    if (box.width >= face.width - 1 && box.height >= face.height - 1) {
                        inks.clear();
                        names.clear();
                    } else {
                        pictures.push_back(box);
                    }
                }
                for (auto& c : o->children())
                    if (c->activeInHierarchy()) visit(c.get());
            };
            for (auto& c : b->gameObject()->children())
                if (c->activeInHierarchy()) visit(c.get());
            for (size_t i = 0; i < inks.size(); ++i)
                for (const engine::Rect& p : pictures) {
                    // A few pixels of the outline may touch.
                    const engine::Rect core{inks[i].x + 4, inks[i].y + 4, inks[i].width - 8, inks[i].height - 8};
                    EXPECT_FALSE(core.Overlaps(p)) << names[i] << " under a picture at " << p.x << "," << p.y;
                }
        }
    }
}

// A title in a popup card's coloured header band is drawn inside the band
// (the band's lower edge is a line the ink must not cross).
TEST_F(SceneListTest, PopupTitlesSitInsideTheirHeaderBand) {
    constexpr float kBandTop = 6, kBandBottom = 110;  // of the card's top, in its sprite's pixels
    int titles = 0;
    for (const std::string& name : ModeScenes()) {
        SCOPED_TRACE(name);
        Load(name);
        engine::TextRasterizer* m = engine::Text::measurer();
        ASSERT_NE(m, nullptr);
        for (auto* card : engine::World::Get().FindObjectsOfType<engine::Image>(true)) {
            const engine::Sprite* s = card->sprite();
            if (!s || s->border != engine::SliceBorder{60, 130, 60, 60}) continue;
            auto* cr = card->gameObject()->GetComponent<engine::RectTransform>();
            const float top = cr->worldRect().yMax();
            for (auto& child : card->gameObject()->children()) {
                auto* t = child->GetComponent<engine::Text>();
                if (!t || t->text.empty()) continue;
                const engine::Rect box = child->GetComponent<engine::RectTransform>()->worldRect();
                if (top - box.center().y > kBandBottom) continue;  // below the band
                ++titles;
                engine::TextStyle style = t->Style();
                style.maxWidth = 0;
                const float ink = m->Measure(t->Runs(), style).height;
                const std::string who = name + ": " + card->gameObject()->name + "/" + child->name;
                // The outline may touch the band's edge, no more.
                EXPECT_LE(top - (box.center().y - ink * 0.5f), kBandBottom + 4) << who;
                EXPECT_GE(top - (box.center().y + ink * 0.5f), kBandTop - 4) << who;
            }
        }
    }
    EXPECT_GE(titles, 3);
}

// The coin pill draws its coin in its left end: a value written on the pill
// starts right of the coin, however long it grows.
TEST_F(SceneListTest, ValuesOnACoinPillStartRightOfItsCoin) {
    constexpr float kCoinEnd = 90;  // the coin's right edge in the pill's sprite
    int pills = 0;
    for (const std::string& name : ModeScenes()) {
        SCOPED_TRACE(name);
        Load(name);
        engine::TextRasterizer* m = engine::Text::measurer();
        ASSERT_NE(m, nullptr);
        // The collection's cards are made when their popup opens.
        if (auto canvases = engine::World::Get().FindObjectsByPath("Canvas"); !canvases.empty()) {
            engine::Instantiate(ItemCollection_An::DefaultTemplate(), canvases.front());
            engine::Instantiate(ItemCollection::DefaultTemplate(), canvases.front());
            Frames(1);
        }
        for (auto* pill : engine::World::Get().FindObjectsOfType<engine::Image>(true)) {
            const engine::Sprite* s = pill->sprite();
            if (!s || s->border != engine::SliceBorder{100, 0, 50, 0}) continue;
            const engine::Rect back = pill->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
            for (auto& child : pill->gameObject()->children()) {
                auto* t = child->GetComponent<engine::Text>();
                if (!t) continue;
                ++pills;
                // The longest value the pill shows in play: a price, or a coin balance.
                t->SetText(t->text.rfind('$', 0) == 0 ? "$999,999,999" : "99999");
                auto* r = child->GetComponent<engine::RectTransform>();
                const engine::Rect box = r->worldRect();
                engine::TextStyle style = t->Style();
                style.maxWidth = t->wrap ? r->rect().width : 0;
                const float w = m->Measure(t->Runs(), style).width;
                float x = box.center().x - w * 0.5f;
                if (t->alignment == engine::TextAlign::Left) x = box.x;
                if (t->alignment == engine::TextAlign::Right) x = box.xMax() - w;
                EXPECT_GE(x, back.x + kCoinEnd) << name << ": " << pill->gameObject()->name << "/" << child->name;
            }
        }
    }
    EXPECT_GE(pills, 3);
}

TEST_F(SceneListTest, LoadingScreenHoldsTheNextSceneUntilItsBarIsFull) {
    Load("MixMonsterNormal");
    ScreenLoading* loading = UIManager::Current()->GetScreen<ScreenLoading>();
    ASSERT_NE(loading, nullptr);
    loading->loadingDuration = 0.5f;
    loading->LoadScene("Home");
    EXPECT_TRUE(loading->isShowing);
    // 0.1 s wait + the held load + the bar's last stretch of loadingDuration.
    Frames(30);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MixMonsterNormal");
    Frames(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
}

}  // namespace
