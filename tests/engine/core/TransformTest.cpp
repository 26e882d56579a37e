/*
 * Checks how transforms combine through parent chains, using small object trees whose expected
 * values can be worked out by hand. Each test builds its objects in the shared world, sets local
 * values, then reads back world positions, local values or child order. The tests delete nothing
 * themselves, since the fixture resets the world after each one.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/WorldFixture.h"

using namespace engine;

// Gives these tests their own suite name while keeping the fixture's teardown.
class TransformTest : public enginetest::WorldTest {};

// Compares each axis with an absolute tolerance, since rotations go through rounded sines and
// cosines. A miss on one axis does not hide the others.
static void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(TransformTest, WorldFromParentChain) {
    Object* p = Object::Create("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 1});
    Object* c = Object::Create("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale turns (1,0,0) into (2,0,0), its quarter turn makes that (0,2,0), and its
    // position adds 10 to x.
    ExpectNear(c->transform().position(), {10, 2, 0}, "rotated and scaled");
    c->transform().SetPosition({0, 0, 0});
    ExpectNear(c->transform().position(), {0, 0, 0}, "world setter round trip");
}

TEST_F(TransformTest, SeveralPointsInOneWalkLandWhereEachWouldAlone) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", a);
    Object* c = Object::Create("c", b);
    a->transform().SetLocalPosition({3, -2, 0});
    a->transform().SetLocalScale({2, 0.5f, 1});
    b->transform().SetLocalEulerAngles({0, 0, 33});
    c->transform().SetLocalPosition({1.5f, 4, 0});
    c->transform().SetLocalScale({-1, 3, 1});
    Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0.25f, -7, 2}};
    // Taken before the batch call, because TransformPoints overwrites the array in place.
    const Vec3 alone[3] = {c->transform().TransformPoint(points[0]), c->transform().TransformPoint(points[1]),
                           c->transform().TransformPoint(points[2])};
    c->transform().TransformPoints(points, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(points[i], alone[i]) << i;  // bit for bit
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocal) {
    Object* a = Object::Create("a");
    a->transform().SetLocalPosition({5, 5, 0});
    Object* b = Object::Create("b");
    b->transform().SetLocalPosition({1, 2, 0});
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().position(), {1, 2, 0}, "world kept");
    // With an unrotated, unscaled parent this is a plain subtraction: (1,2) - (5,5) = (-4,-3).
    ExpectNear(b->transform().localPosition(), {-4, -3, 0}, "local recomputed");
    Object* c = Object::Create("c");
    c->transform().SetLocalPosition({1, 2, 0});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().localPosition(), {1, 2, 0}, "local kept");
}

TEST_F(TransformTest, ZeroScaleParentGivesNoNaN) {
    Object* z = Object::Create("z");
    z->transform().SetLocalScale({0, 0, 1});
    z->transform().SetLocalPosition({3, 3, 0});
    Object* c = Object::Create("c");
    c->transform().SetLocalPosition({1, 1, 0});
    c->transform().SetLocalScale({1, 1, 1});
    // Keeping the world pose would mean dividing by the parent's zero scale. The second round goes
    // on from whatever the first left in c.
    for (bool stay : {true, false}) {
        c->transform().SetParent(&z->transform(), stay);
        Vec3 lp = c->transform().localPosition(), ls = c->transform().localScale();
        EXPECT_FALSE(std::isnan(lp.x) || std::isnan(lp.y) || std::isnan(ls.x) || std::isnan(ls.y));
        c->transform().SetParent(nullptr, stay);
    }
}

TEST_F(TransformTest, SpinPastFullTurnSurvivesReparent) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    b->transform().SetLocalEulerAngles({0, 0, 1080});
    b->transform().SetParent(&a->transform(), true);
    // 1080 is three full turns, so an angle rebuilt from the orientation alone would come back as
    // 0.
    EXPECT_FLOAT_EQ(b->transform().localEulerAngles().z, 1080);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Object* p = Object::Create("p");
    Object* a = Object::Create("a", p);
    Object* b = Object::Create("b", p);
    Object::Create("x", b);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject(), b);
    // Moving b to the front pushes a from index 0 to 1.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    EXPECT_NE(p->Find("b/x"), nullptr);
    EXPECT_EQ(p->Find("a/x"), nullptr);
}
