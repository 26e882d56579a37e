#include <functional>

#include "UIFixture.h"

using namespace engine;
using enginetest::UITest;

namespace {
struct RectCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPos, sizeDelta;
    Rect local;      // expected rect()
    Rect world;      // expected world rect in canvas space
};
}  // namespace

// Parent: 400 x 200 centred at canvas (540, 960), so its corners are
// (340, 860) .. (740, 1060).
TEST_F(UITest, AnchorsAndPivotGiveTheRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    auto* parent = Object::Create("parent", canvas->gameObject());
    auto* prt = parent->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 200});
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
         {-50, -25, 100, 50}, {490, 935, 100, 50}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
         {-190, -80, 380, 160}, {350, 880, 380, 160}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50},
         {0, -50, 100, 50}, {350, 1000, 100, 50}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {60, 40},
         {-60, 0, 60, 40}, {675, 865, 60, 40}},
        {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30},
         {-200, -30, 400, 30}, {340, 1030, 400, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* o = Object::Create(c.what, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPos);
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.local.x, 1e-3f);
        EXPECT_NEAR(r.y, c.local.y, 1e-3f);
        EXPECT_NEAR(r.width, c.local.width, 1e-3f);
        EXPECT_NEAR(r.height, c.local.height, 1e-3f);
        Rect w = rt->worldRect();
        EXPECT_NEAR(w.x, c.world.x, 1e-3f);
        EXPECT_NEAR(w.y, c.world.y, 1e-3f);
        EXPECT_NEAR(w.width, c.world.width, 1e-3f);
        EXPECT_NEAR(w.height, c.world.height, 1e-3f);
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPos);
    }
}

TEST_F(UITest, RectFollowsTransformMovesAndParentResizes) {
    auto* canvas = MakeCanvas("Canvas");
    auto* parent = Object::Create("parent", canvas->gameObject());
    auto* prt = parent->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 200});
    auto* child = Object::Create("child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({-20, -20});
    EXPECT_EQ(child->transform().localPosition(), Vec3(180, 80, 0));

    // The parent grows: the child keeps its offset from the top-right anchor.
    prt->SetSizeDelta({600, 200});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(-20, -20));
    EXPECT_EQ(child->transform().localPosition(), Vec3(280, 80, 0));

    // A script (or tween) moving the Transform moves the anchored position.
    child->transform().SetLocalPosition({300, 100, 5});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(child->transform().localPosition().z, 5);

    // Scale and rotation of the Transform turn the world corners.
    child->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalEulerAngles({0, 0, 90});
    auto corners = rt->GetWorldCorners();  // bottom-left of the local rect -> turned
    Vec3 centre = child->transform().position();
    EXPECT_NEAR(corners[0].x, centre.x + 10, 1e-3f);
    EXPECT_NEAR(corners[0].y, centre.y - 10, 1e-3f);
    EXPECT_TRUE(rt->ContainsWorldPoint({centre.x + 9, centre.y + 9}));
    EXPECT_FALSE(rt->ContainsWorldPoint({centre.x + 11, centre.y}));
}

// Rectangles are remembered between questions; every way the answer can
// change must still show at once.
TEST_F(UITest, RememberedRectsFollowEveryChange) {
    auto* canvas = MakeCanvas("Canvas");
    auto* a = Object::Create("a", canvas->gameObject());
    auto* art = a->AddComponent<RectTransform>();
    art->SetSizeDelta({400, 200});
    auto* b = Object::Create("b", canvas->gameObject());
    auto* brt = b->AddComponent<RectTransform>();
    brt->SetSizeDelta({100, 60});
    auto* mid = Object::Create("mid", a);  // no rectangle yet
    auto* leaf = Object::Create("leaf", mid);
    auto* rt = leaf->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-10, -10});
    EXPECT_EQ(rt->rect().size(), Vec2(-10, -10));  // a parent without a rectangle counts as empty

    auto* mrt = mid->AddComponent<RectTransform>();  // a rectangle appears above
    mrt->SetAnchors({0, 0}, {1, 1});
    mrt->SetSizeDelta({0, 0});
    EXPECT_EQ(rt->rect().size(), Vec2(390, 190));

    art->SetSizeDelta({500, 200});  // two levels up
    EXPECT_EQ(rt->rect().size(), Vec2(490, 190));

    mrt->SetSizeDelta({-100, 0});  // one level up
    EXPECT_EQ(rt->rect().size(), Vec2(390, 190));

    mid->transform().SetParent(&b->transform(), false);  // a new parent
    EXPECT_EQ(rt->rect().size(), Vec2(-10, 50));

    DestroyImmediate(mrt);  // the rectangle above goes away
    EXPECT_EQ(rt->rect().size(), Vec2(-10, -10));

    // World corners follow a Transform turned or moved directly.
    auto before = rt->GetWorldCorners();
    b->transform().SetLocalPosition(b->transform().localPosition() + Vec3(7, 0, 0));
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[0].x, before[0].x + 7);
    b->transform().SetLocalEulerAngles({0, 0, 180});  // a half turn about b's own position
    const float cx = b->transform().position().x;
    EXPECT_NEAR(rt->GetWorldCorners()[0].x, 2 * cx - (before[0].x + 7), 1e-3f);
}

// A change makes stale only the rectangle it touches and those inside it:
// an animated element must not lay the whole screen out again.
TEST_F(UITest, ChangeMakesStaleOnlyItsOwnSubtree) {
    auto* canvas = MakeCanvas("Canvas");
    // panel { row { cell }, side }, other; loose has no rectangle, its child does.
    auto make = [](const char* name, Object* parent) {
        auto* rt = Object::Create(name, parent)->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({-10, -10});
        return rt;
    };
    RectTransform* panel = make("panel", canvas->gameObject());
    RectTransform* row = make("row", panel->gameObject());
    RectTransform* cell = make("cell", row->gameObject());
    RectTransform* side = make("side", panel->gameObject());
    RectTransform* other = make("other", canvas->gameObject());
    Object* loose = Object::Create("loose", other->gameObject());
    RectTransform* inLoose = make("inLoose", loose);
    const std::vector<RectTransform*> all{canvas->rectTransform(), panel, row, cell, side, other, inLoose};
    const char* names[] = {"canvas", "panel", "row", "cell", "side", "other", "inLoose"};

    struct Case {
        const char* what;
        std::function<void()> change;
        std::string stale;
    };
    const Case cases[] = {
        {"unchanged value", [&] { row->SetSizeDelta(row->sizeDelta()); }, ""},
        {"moved, not resized", [&] { row->SetAnchoredPosition({5, 5}); }, ""},
        {"transform moved", [&] { panel->transform().SetLocalPosition({3, 4, 0}); }, ""},
        {"leaf resized", [&] { cell->SetSizeDelta({-2, -2}); }, "cell"},
        {"inner resized", [&] { row->SetSizeDelta({-4, -4}); }, "row cell"},
        {"outer anchors", [&] { panel->SetAnchors({0.1f, 0}, {1, 1}); }, "panel row cell side"},
        {"pivot", [&] { side->SetPivot({0, 0}); }, "side"},
        {"reparented", [&] { row->transform().SetParent(&side->transform(), false); }, "row cell"},
        {"parent without rectangle", [&] { other->SetSizeDelta({1, 1}); }, "other"},
        {"rectangle added above", [&] { loose->AddComponent<RectTransform>(); }, "inLoose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* rt : all) rt->rect();
        std::vector<uint64_t> before;
        for (auto* rt : all) before.push_back(rt->layoutVersion());
        c.change();
        std::string stale;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->layoutVersion() != before[i]) stale += std::string(stale.empty() ? "" : " ") + names[i];
        EXPECT_EQ(stale, c.stale);
    }
    // And the answers are those of a fresh layout: panel spans nine tenths
    // of the 1080 canvas, each level is 10 narrower than its parent.
    EXPECT_FLOAT_EQ(side->rect().width, 1080 * 0.9f - 10 - 10);
    EXPECT_FLOAT_EQ(row->rect().width, side->rect().width - 4);
    EXPECT_FLOAT_EQ(cell->rect().width, row->rect().width - 2);
}

TEST_F(UITest, CanvasLetterboxesIntoAnyScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 offset;
    } cases[] = {
        {1080, 1920, 1, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 1080, 0.5625f, {236.25f, 0}},   // wide screen: bars left and right
        {1000, 2400, 1000 / 1080.0f, {0, (2400 - 1920 * (1000 / 1080.0f)) / 2}},  // tall: bars top and bottom
    };
    auto* canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w * 10000 + c.h);
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        Vec2 s = canvas->CanvasToScreen({0, 0});
        EXPECT_NEAR(s.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(s.y, c.offset.y, 1e-3f);
        Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
        Vec2 viaInput = Input::ReferenceToScreen({1080, 1920});
        Vec2 viaCanvas = canvas->CanvasToScreen({1080, 1920});
        EXPECT_NEAR(viaInput.x, viaCanvas.x, 1e-3f);
        EXPECT_NEAR(viaInput.y, viaCanvas.y, 1e-3f);
    }
}

TEST_F(UITest, NestedCanvasGroupsMultiplyAlphaAndAndFlags) {
    auto* canvas = MakeCanvas("Canvas");
    auto* outer = Object::Create("outer", canvas->gameObject());
    auto* g1 = outer->AddComponent<CanvasGroup>();
    auto* inner = Object::Create("inner", outer);
    auto* g2 = inner->AddComponent<CanvasGroup>();
    auto* img = MakeImage("img", inner, {0, 0});
    img->color = Color(1, 1, 1, 0.8f);
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    g1->interactable = false;
    EXPECT_NEAR(img->finalColor().a, 0.2f, 1e-6f);
    auto e = CanvasGroup::For(img->gameObject());
    EXPECT_FALSE(e.interactable);
    EXPECT_TRUE(e.blocksRaycasts);

    g2->ignoreParentGroups = true;  // stops at the inner group
    EXPECT_NEAR(img->finalColor().a, 0.4f, 1e-6f);
    EXPECT_TRUE(CanvasGroup::For(img->gameObject()).interactable);

    g2->ignoreParentGroups = false;
    g2->SetEnabled(false);  // a switched-off group counts for nothing
    EXPECT_NEAR(img->finalColor().a, 0.4f, 1e-6f);
}
