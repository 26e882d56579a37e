#include "UIFixture.h"

#include <functional>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using enginetest::UITest;

namespace {

// A 400 x 400 viewport with 400 x 1200 content, content top at the view top.
struct Scroller {
    ScrollRect* scroll;
    RectTransform* content;
};
Scroller MakeScroller(Object* parent, ScrollRect::MovementType type) {
    auto* view = UITest::MakeImage("view", parent, {0, 0}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Object::Create("content", view->gameObject())->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = type;
    return {scroll, content};
}

}  // namespace

TEST_F(UITest, ScrollClampsAndReportsNormalisedPosition) {
    auto* canvas = MakeCanvas("Canvas");
    auto s = MakeScroller(canvas->gameObject(), ScrollRect::MovementType::Clamped);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-5f);  // at the top

    // Dragging up 500 moves the content up 500: 800 can be hidden.
    Down({540, 900});
    MoveTo({540, 1400});
    EXPECT_NEAR(s.content->anchoredPosition().y, 500, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 500.0f / 800, 1e-4f);
    // Far past the end: clamped at the bottom.
    MoveTo({540, 2400});
    EXPECT_NEAR(s.content->anchoredPosition().y, 800, 1e-3f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-5f);
    Up({540, 2400});
    Frame(30);
    EXPECT_NEAR(s.content->anchoredPosition().y, 800, 1e-3f);

    // Normalised position can be set; x does not move with horizontal off.
    s.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(s.content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_EQ(s.content->anchoredPosition().x, 0);
}

TEST_F(UITest, ScrollElasticPullsBackAndInertiaCoasts) {
    auto* canvas = MakeCanvas("Canvas");
    auto s = MakeScroller(canvas->gameObject(), ScrollRect::MovementType::Elastic);
    Down({540, 1100});
    MoveTo({540, 1000});  // pulled 200 down past the top: follows less than the finger
    MoveTo({540, 900});
    float pulled = s.content->anchoredPosition().y;
    EXPECT_LT(pulled, -50);
    EXPECT_GT(pulled, -150);
    Up({540, 900});
    Frame(90);  // 1.5 s: back at the edge
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 0.5f);

    // A quick flick keeps moving after the finger lifts, then stops.
    Down({540, 900});
    MoveTo({540, 940});
    MoveTo({540, 980});
    MoveTo({540, 1020});
    Up({540, 1020});
    float atLift = s.content->anchoredPosition().y;
    Frame(10);
    float later = s.content->anchoredPosition().y;
    EXPECT_GT(later, atLift + 5);
    Frame(300);
    float settled = s.content->anchoredPosition().y;
    Frame(10);
    EXPECT_EQ(s.content->anchoredPosition().y, settled);
    EXPECT_LE(settled, 800.5f);
}

TEST_F(UITest, GridPlacesActiveChildrenFromItsStartCorner) {
    struct Case {
        const char* what;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        std::vector<Vec2> topLefts;  // of children 0..4, from the grid's top-left, y down
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    // Cells 100 x 50, spacing 10 x 5, padding left 7 / top 3; grid 340 wide
    // holds three columns when flexible.
    const Case cases[] = {
        {"flexible rows from the top-left", C::UpperLeft, A::Horizontal, K::Flexible,
         {{7, 3}, {117, 3}, {227, 3}, {7, 58}, {117, 58}}},
        {"two fixed columns", C::UpperLeft, A::Horizontal, K::FixedColumnCount,
         {{7, 3}, {117, 3}, {7, 58}, {117, 58}, {7, 113}}},
        {"from the top-right", C::UpperRight, A::Horizontal, K::FixedColumnCount,
         {{117, 3}, {7, 3}, {117, 58}, {7, 58}, {117, 113}}},
        {"columns first, two fixed rows", C::UpperLeft, A::Vertical, K::FixedRowCount,
         {{7, 3}, {7, 58}, {117, 3}, {117, 58}, {227, 3}}},
        {"from the bottom-left", C::LowerLeft, A::Horizontal, K::FixedColumnCount,
         {{7, 113}, {117, 113}, {7, 58}, {117, 58}, {7, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Hook();
        auto* canvas = MakeCanvas("Canvas");
        auto* gridObj = Object::Create("grid", canvas->gameObject());
        auto* grt = gridObj->AddComponent<RectTransform>();
        grt->SetSizeDelta({340, 400});
        auto* grid = gridObj->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->padding = {7, 0, 3, 0};
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = 2;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 6; ++i) {
            auto* k = Object::Create("cell", gridObj)->AddComponent<RectTransform>();
            kids.push_back(k);
        }
        kids[2]->gameObject()->SetActive(false);  // skipped: the others close up
        kids.erase(kids.begin() + 2);
        UISystem::UpdateCanvases();
        Rect gr = grt->rect();
        for (size_t i = 0; i < kids.size(); ++i) {
            SCOPED_TRACE(i);
            Rect r = kids[i]->rect();
            Vec3 lp = kids[i]->transform().localPosition();
            Vec2 topLeft{lp.x + r.x - gr.x, (gr.y + gr.height) - (lp.y + r.y + r.height)};
            EXPECT_NEAR(topLeft.x, c.topLefts[i].x, 1e-3f);
            EXPECT_NEAR(topLeft.y, c.topLefts[i].y, 1e-3f);
            EXPECT_EQ(r.size(), Vec2(100, 50));
        }
    }
}

TEST_F(UITest, GridCanGrowToHoldItsCells) {
    auto* canvas = MakeCanvas("Canvas");
    auto* gridObj = Object::Create("grid", canvas->gameObject());
    gridObj->AddComponent<RectTransform>()->SetSizeDelta({220, 10});
    auto* grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->fitHeight = true;
    for (int i = 0; i < 5; ++i) Object::Create("cell", gridObj)->AddComponent<RectTransform>();
    grid->LayoutNow();
    EXPECT_EQ(gridObj->GetComponent<RectTransform>()->rect().height, 3 * 100 + 2 * 20);
}

// A grid lays out again only when something it lays out from changed; after
// each kind of change its children stand exactly where a fresh layout (one
// after a change to the tree) puts them.
TEST_F(UITest, GridAfterAChangePlacesItsChildrenAsAFreshLayoutDoes) {
    auto* canvas = MakeCanvas("Canvas");
    auto* gridObj = Object::Create("grid", canvas->gameObject());
    auto* grt = gridObj->AddComponent<RectTransform>();
    grt->SetSizeDelta({340, 400});
    auto* grid = gridObj->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(Object::Create("cell", gridObj)->AddComponent<RectTransform>());
    struct Placed {
        Vec3 position;
        Rect rect;
        bool operator==(const Placed&) const = default;
    };
    auto placed = [&] {
        std::vector<Placed> out;
        for (auto* k : kids) out.push_back({k->transform().localPosition(), k->rect()});
        return out;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a child moved by its Transform", [&] { kids[1]->transform().SetLocalPosition({5, 5, 0}); }},
        {"a child's anchored position", [&] { kids[2]->SetAnchoredPosition({-40, 30}); }},
        {"a child resized", [&] { kids[0]->SetSizeDelta({10, 10}); }},
        {"a child's pivot", [&] { kids[3]->SetPivot({0, 0}); }},
        {"the cell size", [&] { grid->cellSize = {150, 60}; }},
        {"the grid narrowed to fewer columns", [&] { grt->SetSizeDelta({200, 400}); }},
        {"the spacing", [&] { grid->spacing = {10, 10}; }},
        {"a child switched off", [&] { kids[1]->gameObject()->SetActive(false); }},
    };
    UISystem::UpdateCanvases();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        UISystem::UpdateCanvases();
        const std::vector<Placed> now = placed();
        DestroyImmediate(Object::Create("nudge", canvas->gameObject()));  // the tree changed: lay out afresh
        UISystem::UpdateCanvases();
        EXPECT_TRUE(now == placed());
    }
    // Under a hidden grid a child switched on moves no stamp; laid out at
    // once, the grid places it all the same.
    gridObj->SetActive(false);
    grid->LayoutNow();
    kids[1]->SetSizeDelta({1, 1});
    kids[1]->gameObject()->SetActive(true);
    grid->LayoutNow();
    EXPECT_EQ(kids[1]->rect().size(), grid->cellSize);
}

TEST_F(UITest, SliderAndToggleNotifyRealChangesOnly) {
    auto* canvas = MakeCanvas("Canvas");
    auto* bar = MakeImage("bar", canvas->gameObject(), {0, 0}, {400, 40});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    auto* fill = Object::Create("fill", bar->gameObject())->AddComponent<RectTransform>();
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->SetMaxValue(10);
    slider->SetValue(15);  // clamped
    slider->SetValue(10);  // no change
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(heard, (std::vector<float>{10}));
    EXPECT_EQ(fill->rect().width, 200);
    Tap({540 + 100, 960});  // three quarters along
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);

    auto* boxA = MakeImage("a", canvas->gameObject(), {-300, 300});
    auto* boxB = MakeImage("b", canvas->gameObject(), {300, 300});
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    auto* ta = boxA->gameObject()->AddComponent<Toggle>();
    auto* tb = boxB->gameObject()->AddComponent<Toggle>();
    auto* check = MakeImage("check", boxB->gameObject(), {0, 0}, {50, 50});
    tb->graphic = check;
    ta->SetGroup(group);
    tb->SetGroup(group);  // joining with one already on: b switches off
    EXPECT_TRUE(ta->isOn());
    EXPECT_FALSE(tb->isOn());
    EXPECT_FALSE(check->enabled());
    std::vector<bool> aHeard;
    ta->onValueChanged.AddListener([&](bool on) { aHeard.push_back(on); });
    Tap({540 + 300, 960 + 300});  // b on, a off
    EXPECT_TRUE(tb->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_FALSE(ta->isOn());
    Tap({540 + 300, 960 + 300});  // the last one on in the group stays on
    EXPECT_TRUE(tb->isOn());
    EXPECT_EQ(aHeard, (std::vector<bool>{false}));
}

TEST_F(UITest, TextMarkupAndPlainMode) {
    auto* canvas = MakeCanvas("Canvas");
    auto* label = Object::Create("label", canvas->gameObject())->AddComponent<Text>();
    label->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    label->text = "Get <color=\"red\">100</color> coins";
    auto runs = label->Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "100");
    EXPECT_EQ(runs[1].color.a, 0.5f);
    EXPECT_NE(runs[1].color, runs[0].color);
    EXPECT_EQ(label->VisibleText(), "Get 100 coins");
    EXPECT_EQ(label->Style().color.a, 0.5f);
    label->richText = false;
    EXPECT_EQ(label->VisibleText(), label->text);
}

// Half a font size per character: fitting can be followed by hand.
class EvenWidthFont : public TextRasterizer {
public:
    TextMetrics Measure(const std::vector<TextRun>& runs, const TextStyle& style) override {
        size_t n = 0;
        for (const TextRun& r : runs) n += r.text.size();
        return {static_cast<float>(n) * style.fontSize * 0.5f, style.fontSize, 1};
    }
    Bitmap Render(const std::vector<TextRun>&, const TextStyle&) override { return Bitmap(1, 1); }
    GlyphLayout Layout(const std::vector<TextRun>&, const TextStyle&) override { return {}; }
    GlyphMask RenderGlyph(const GlyphKey&) override { return {}; }
};

// A label whose text changes while it shows is fitted again each time:
// shrunk as far as its floor, then wrapped, and grown back for a short text.
TEST_F(UITest, AFittingLabelIsFittedAgainWhenItsTextChanges) {
    Text::SetMeasurer(std::make_shared<EvenWidthFont>());
    auto* canvas = MakeCanvas("Canvas");
    auto* o = Object::Create("coins", canvas->gameObject());
    o->AddComponent<RectTransform>()->SetSizeDelta({200, 60});
    auto* label = o->AddComponent<Text>();
    label->fontSize = 40;
    label->fitToWidth = true;
    struct Case {
        const char* text;
        float size;
        bool wrap;
    } cases[] = {
        {"12", 40, false},
        {"1234567890", 40, false},           // exactly the width
        {"123456789012", 33, false},         // shrunk to fit
        {"1234567890123456789", 28, true},   // at the floor of 0.7: a second line
        {"99", 40, false},                   // back to its own size
    };
    for (const Case& c : cases) {
        label->SetText(c.text);
        EXPECT_FLOAT_EQ(label->fontSize, c.size) << c.text;
        EXPECT_EQ(label->wrap, c.wrap) << c.text;
    }
    label->fitToWidth = false;
    label->SetText("123456789012345678901234");  // a label that does not fit keeps its size
    EXPECT_FLOAT_EQ(label->fontSize, 40);
    Text::SetMeasurer(nullptr);
}

TEST_F(UITest, TweenShortcutsTargetAndDieWithTheirComponent) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = Object::Create("panel", canvas->gameObject());
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* rt = panel->AddComponent<RectTransform>();
    group->alpha = 0;
    DOFade(group, 1, 0.5f).SetEase(Ease::Linear);
    DOAnchorPos(rt, {100, 0}, 0.5f).SetEase(Ease::Linear);
    DOScale(panel->transform(), 2, 0.5f).SetEase(Ease::Linear);
    Frame(16);  // the first frame reads the start values
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_EQ(DOKill(group), 1);
    Frame(30);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(100, 0));
    EXPECT_EQ(panel->transform().localScale(), Vec3(2, 2, 2));

    auto* img = MakeImage("img", canvas->gameObject(), {0, 0});
    img->type = Image::Type::Filled;
    DOFillAmount(img, 0, 1);
    Frame(2);
    DestroyImmediate(img->gameObject());
    Frame(60);  // the linked tween dies quietly instead of writing to a dead image
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    auto* spin = Object::Create("spin");
    DORotate(spin->transform(), {0, 0, 1080}, 0.5f, RotateMode::FastBeyond360);
    Frame(40);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 1080, 1e-3f);
}

// The scroll bounds are remembered while nothing moves; a move of the
// content's Transform, a resize of the content or the view, and a scale of
// a parent must each show in the position at once.
TEST_F(UITest, ScrollPositionFollowsEveryChangeOfItsBounds) {
    auto* canvas = MakeCanvas("Canvas");
    auto* holder = Object::Create("holder", canvas->gameObject())->AddComponent<RectTransform>();
    holder->SetSizeDelta({1080, 1920});
    auto s = MakeScroller(holder->gameObject(), ScrollRect::MovementType::Unrestricted);
    Frame();
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-5f);
    s.content->transform().SetLocalPosition(s.content->transform().localPosition() + Vec3(0, 400, 0));
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);  // 400 of 800 hidden scrolled
    s.content->SetSizeDelta({0, 2000});
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 400.0f / 1600, 1e-4f);
    auto* view = s.scroll->gameObject()->GetComponent<RectTransform>();
    view->SetSizeDelta({400, 1200});  // the view grows, the content keeps its top
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1 - 400.0f / 800, 1e-4f);
    holder->transform().SetLocalScale({2, 2, 1});  // both scale alike: nothing changes
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    s.content->transform().SetLocalScale({1, 0.5f, 1});  // the content alone shrinks to 1000 tall
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4f);
}
