/*
 * Checks collider queries, camera conversions and layer masks against geometry worked out by hand.
 * Each test builds its scene from objects and components, then asks Physics2D for rays and points,
 * or a camera for the mapping between screen pixels and world positions. The camera results depend
 * on the size held by Screen, which some tests set before they convert anything. The fixture
 * resets the run state after each test.
 */
#include "PhysicsFixture.h"

#include "engine/core/Object.h"

using namespace engine;
using enginetest::PhysicsTest;

namespace {

// One raycast and its outcome; expectDistance is read only when a name is expected.
struct RayCase {
    const char* what;
    Vec2 origin, dir;
    float distance;
    LayerMask mask;
    const char* expectName;  // nullptr: no hit
    float expectDistance;
};

}  // namespace

// Two boxes on the x axis: "near" (layer 0) spans x 4..6, "far" (layer 8)
// spans x 9..11.
TEST_F(PhysicsTest, RaycastPicksNearestColliderInMask) {
    Box("near", {5, 0}, {2, 2}, 0);
    Box("far", {10, 0}, {2, 2}, 8);
    const RayCase cases[] = {
        {"nearest wins", {0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::All(), "near", 4},
        {"mask skips the near box", {0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::Of(8), "far", 9},
        {"too short", {0, 0}, {1, 0}, 3.9f, LayerMask::All(), nullptr, 0},
        {"exactly reaching counts", {0, 0}, {1, 0}, 4, LayerMask::All(), "near", 4},
        {"direction need not be unit", {0, 0}, {7, 0}, Physics2D::kInfinity, LayerMask::All(), "near", 4},
        {"pointing away", {0, 0}, {-1, 0}, Physics2D::kInfinity, LayerMask::All(), nullptr, 0},
        {"start inside hits at 0", {5, 0.5f}, {1, 0}, Physics2D::kInfinity, LayerMask::All(), "near", 0},
        {"zero direction finds nothing", {0, 0}, {0, 0}, Physics2D::kInfinity, LayerMask::All(), nullptr, 0},
        {"empty mask", {0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::None(), nullptr, 0},
        {"passes above", {0, 1.01f}, {1, 0}, Physics2D::kInfinity, LayerMask::All(), nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (!c.expectName) {
            EXPECT_FALSE(hit);
            continue;
        }
        // The assertion leaves the test on a miss, because the next line follows hit.collider.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name, c.expectName);
        // Distance is in world units, not in multiples of the direction: with direction (7, 0) the
        // near face at x 4 is still 4 away.
        EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    }
    // With the default arguments both layers are searched, and the nearest hit comes first.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "near");
    // A ray going towards +x enters through the left face, whose normal points back along -x.
    EXPECT_NEAR(all[0].normal.x, -1, 1e-5f);
}

TEST_F(PhysicsTest, ShapesFollowTheWorldTransform) {
    auto* parent = Object::Create("parent");
    parent->transform().SetLocalScale({2, 3, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    auto* child = Object::Create("child", parent);
    // Scale applies before the turn: (1, 0) becomes (2, 0), and 90 degrees take that to (0, 2).
    child->transform().SetLocalPosition({1, 0, 0});  // world (0, 2) after the turn
    auto* box = child->AddComponent<BoxCollider2D>();
    box->size = {1, 1};  // world: 3 wide (parent y scale) and 2 high, turned
    auto* circle = Object::Create("circle", parent)->AddComponent<CircleCollider2D>();
    circle->radius = 1;  // scaled by the larger axis: 3
    circle->offset = {-2, 0};  // world (0, -4)

    // The turned box is centred on (0, 2) with half sizes 1.5 in x and 1 in y, so its edges lie at
    // x 1.5 and y 3. The probes sit 0.1 to either side.
    EXPECT_TRUE(box->OverlapPoint({1.4f, 2}));
    EXPECT_FALSE(box->OverlapPoint({1.6f, 2}));
    EXPECT_TRUE(box->OverlapPoint({0, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({0, 3.1f}));
    // The centre at y -4 less the radius 3 puts the lowest point at y -7.
    EXPECT_TRUE(circle->OverlapPoint({0, -6.9f}));
    EXPECT_FALSE(circle->OverlapPoint({0, -7.1f}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), box);

    // Switched off, inactive or zero-scaled colliders are not there.
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    // Enabled again so that the next miss can come only from the zero scale.
    box->SetEnabled(true);
    child->transform().SetLocalScale({0, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    circle->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -4}), nullptr);
}

TEST_F(PhysicsTest, CameraRayFindsCollidersInTheirPlanes) {
    auto* camObj = Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    auto* front = Box("front", {0, 0}, {2, 2});
    // Box places everything at z 0, so this one is moved nearer the camera at z -10 and must be
    // the first hit.
    front->transform().SetPosition({0, 0, -1});
    Box("back", {0, 0}, {2, 2});
    Box("ground", {0, 0}, {100, 100}, 9)->transform().SetPosition({0, 0, 5});

    Ray ray = cam->ScreenPointToRay({540, 960, 0});  // screen centre
    auto hits = Physics2D::GetRayIntersectionAll(ray, 10);
    ASSERT_EQ(hits.size(), 2u);  // the ground at z 5 is beyond 10 from the near plane
    EXPECT_EQ(hits[0].collider, front);
    EXPECT_EQ(hits[1].collider->gameObject()->name, "back");

    // The mask leaves only the ground, and the unlimited distance lets the ray reach z 5.
    auto ground = Physics2D::GetRayIntersection(cam->ScreenPointToRay({0, 0, 0}), Physics2D::kInfinity,
                                                LayerMask::Of(9));
    ASSERT_TRUE(ground);
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    // The view is orthographic, so the ray keeps the corner's x and y at whatever depth it hits.
    EXPECT_NEAR(ground.point.x, corner.x, 1e-4f);
    EXPECT_NEAR(ground.point.y, corner.y, 1e-4f);
}

TEST_F(PhysicsTest, CameraScreenWorldRoundTrip) {
    Screen::SetSize(540, 960);
    auto* camObj = Object::Create("cam");
    camObj->transform().SetPosition({3, -2, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 7;
    EXPECT_EQ(Camera::main(), cam);  // untagged, but the only one

    // Screen centre is the camera position; the top edge is size above it.
    Vec3 c = cam->ScreenToWorldPoint({270, 480, 10});
    EXPECT_NEAR(c.x, 3, 1e-5f);
    EXPECT_NEAR(c.y, -2, 1e-5f);
    // The screen point's z is the depth in front of the camera: -10 + 10 gives 0.
    EXPECT_NEAR(c.z, 0, 1e-5f);
    Vec3 top = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(top.y, -2 + 7, 1e-5f);
    // orthographicSize is half the view's height, so half its width is 7 * 540 / 960 = 3.9375 and
    // the right edge lies at x 6.9375.
    EXPECT_NEAR(top.x, 3 + 7 * 540.0f / 960.0f, 1e-5f);

    for (Vec3 s : {Vec3{0, 0, 10}, Vec3{123, 456, 10}, Vec3{540, 960, 3}}) {
        Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        // Pixels get a looser tolerance than depth: 960 pixels cover 14 units, so a small world
        // error grows about 69 times.
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
        EXPECT_NEAR(back.z, s.z, 1e-4f);
    }
    // A tagged camera wins over an untagged one; a disabled one is not main.
    auto* other = Object::Create("tagged");
    other->tag = "MainCamera";
    auto* tagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cam);
}

// On a screen of another shape the camera shows the same view as on a
// phone, inside the letterbox: the design area's corners are the view's
// corners, and a point in a bar lies outside the view.
TEST_F(PhysicsTest, CameraViewStaysInTheDesignLetterbox) {
    auto* cam = Object::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 8;
    const float halfWidth = 8 * 1080.0f / 1920.0f;
    struct Case {
        int w, h;
        float offX, offY;  // the bars
    } cases[] = {{1080, 1920, 0, 0}, {540, 960, 0, 0}, {1600, 900, (1600 - 506.25f) / 2, 0}, {600, 1600, 0, (1600 - 1066.667f) / 2}};
    // On 1600x900 the design area shrinks to 506.25 by 900, leaving side bars of 546.875. On
    // 600x1600 it becomes 600 by 1066.667, with bars of 266.667 above and below.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(Screen::DesignOffset().x, c.offX, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(Screen::DesignOffset().y, c.offY, 0.01f) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
        // Both corners are in screen pixels, and they must map to the view's corners at x 4.5 and
        // y 8 either side of the centre.
        const Vec2 lo = Screen::DesignOffset(), hi = lo + Screen::DesignSize();
        Vec3 a = cam->ScreenToWorldPoint({lo.x, lo.y, 10}), b = cam->ScreenToWorldPoint({hi.x, hi.y, 10});
        EXPECT_NEAR(a.x, -halfWidth, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(a.y, -8, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(b.x, halfWidth, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(b.y, 8, 1e-3f) << c.w << "x" << c.h;
        Vec3 back = cam->WorldToScreenPoint({1, 2, 0});
        Vec3 there = cam->ScreenToWorldPoint(back);
        EXPECT_NEAR(there.x, 1, 1e-3f);
        EXPECT_NEAR(there.y, 2, 1e-3f);
        // Pixel x 1 is left of the design area, so its viewport x is negative.
        if (c.offX > 0) {
            EXPECT_LT(cam->ScreenToViewportPoint({1, 450, 0}).x, 0) << "the left bar";
        }
        // On 600x1600 the design area ends at y 1333.33, so pixel row 1599 lies above it and its
        // viewport y exceeds 1.
        if (c.offY > 0) {
            EXPECT_GT(cam->ScreenToViewportPoint({300, float(c.h) - 1, 0}).y, 1) << "the top bar";
        }
    }
    // The size is shared by the whole process, so it is put back for whatever runs next.
    Screen::Reset();
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(8, "Ground");
    // The unknown name is skipped and adds no bit: layer 8 gives 256 and Default gives 1, so the
    // mask is 257.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Default", "Nope"}).value, (1u << 8) | 1u);
    // Layer 40 must not wrap round to bit 8; shifting a 32-bit value by 40 would be undefined.
    EXPECT_FALSE(LayerMask::Of(40).Contains(40));
}
