/*
 * Checks the skeleton without any playback: bone transforms, the draw list, skins, the data
 * builders and key curves. Tests set bones, slots or skins by hand and call UpdateWorldTransform,
 * which recomputes the world matrices and the draw list from them. Changes are therefore visible
 * in the results only after that call. The expected positions follow from the test rig, where arm
 * and hand each sit 10 units along their parent.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/skeleton/TestRig.h"

using namespace engine;

namespace {

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Skeleton, WorldTransformOfABoneChain) {
    struct Case {
        const char* what;
        float rootRot, armRot, armScaleX;
        bool flip;
        Vec2 handOrigin, handTip;  // hand bone (0,0) and (4,0) in skeleton space
    };
    // For "both turned" the root puts the arm's origin at (0, 10) and the arm's -90 cancels the
    // root's 90, so the hand lies 10 to the right at (10, 10) and its tip at (14, 10). For "arm
    // stretched" the scale also reaches the children: 10 + 2 * 10 = 30, and the tip is 2 * 4
    // further.
    const Case cases[] = {
        {"setup", 0, 0, 1, false, {20, 0}, {24, 0}},
        {"root turned", 90, 0, 1, false, {0, 20}, {0, 24}},
        {"arm turned", 0, 90, 1, false, {10, 10}, {10, 14}},
        {"both turned", 90, -90, 1, false, {10, 10}, {14, 10}},
        {"arm stretched", 0, 0, 2, false, {30, 0}, {38, 0}},
        {"flipped", 0, 90, 1, true, {-10, 10}, {-10, 14}},
    };
    auto data = testrig::Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Skeleton sk(data);
        sk.flipX = c.flip;
        sk.bones()[0].rotation = c.rootRot;
        sk.bones()[1].rotation = c.armRot;
        sk.bones()[1].scaleX = c.armScaleX;
        sk.UpdateWorldTransform();
        const Affine2& w = sk.FindBone("hand")->world;
        ExpectNear(w.Apply({0, 0}), c.handOrigin);
        ExpectNear(w.Apply({4, 0}), c.handTip);
    }
}

TEST(Skeleton, DrawListPlacesTheQuadAroundItsPivotAndMultipliesColours) {
    // Make builds a new rig on every call, so the edits below stay within this test. Entry 0 is
    // the glove because the rig adds it to the default skin first.
    auto data = testrig::Make();
    // Offset, turn and pivot the glove: its bottom-left corner sits on the pivot.
    data->defaultSkin.entries[0].second.x = 1;
    data->defaultSkin.entries[0].second.rotation = 90;
    data->defaultSkin.entries[0].second.pivot = {0, 0};
    Skeleton sk(data);
    sk.x = 100;
    sk.color = {1, 0.5f, 1, 0.5f};
    sk.slots()[0].color = {0.5f, 1, 1, 1};
    sk.UpdateWorldTransform();
    ASSERT_EQ(sk.drawList().items.size(), 1u);
    const DrawItem& it = sk.drawList().items[0];
    EXPECT_EQ(it.picture, "glove/default");
    EXPECT_EQ(it.size, Vec2(8, 4));
    // The offset of 1 puts the pivot corner at 121. From there the width of 8 leads up to y = 8
    // and the height of 4 leads left to x = 117.
    auto corners = it.Corners();
    // Hand at x = 120; the 8x4 picture turned 90 deg: width runs up, height runs left.
    ExpectNear(corners[0], {121, 0});
    ExpectNear(corners[1], {121, 8});
    ExpectNear(corners[2], {117, 8});
    // Skeleton and slot colours are multiplied per channel, alpha included: red is 1 * 0.5 and
    // green is 0.5 * 1.
    EXPECT_EQ(it.color, Color(0.5f, 0.5f, 1, 0.5f));

    sk.color.a = 0;  // fully transparent slots are not drawn
    sk.UpdateWorldTransform();
    EXPECT_TRUE(sk.drawList().items.empty());
}

TEST(Skeleton, SkinsByName) {
    auto data = testrig::Make();
    Skeleton sk(data);
    // Rebuilds the draw list before reading it, since the list does not follow skin or attachment
    // changes by itself; "-" stands for nothing drawn.
    auto picture = [&] {
        sk.UpdateWorldTransform();
        return sk.drawList().items.empty() ? std::string("-") : std::string(sk.drawList().items[0].picture);
    };
    EXPECT_EQ(picture(), "glove/default");
    EXPECT_TRUE(sk.SetSkin("red"));
    EXPECT_EQ(picture(), "glove/red");
    EXPECT_EQ(sk.skinName(), "red");

    LogCapture log;
    EXPECT_FALSE(sk.SetSkin("green"));
    EXPECT_TRUE(log.Contains("green"));
    // A failed change must leave the previous skin in force, both by name and in what is drawn.
    EXPECT_EQ(sk.skinName(), "red");
    EXPECT_EQ(picture(), "glove/red");

    // An attachment missing from the skin comes from the default skin.
    EXPECT_TRUE(sk.SetAttachment("hand", "fist"));
    EXPECT_EQ(picture(), "glove/fist");
    EXPECT_FALSE(sk.SetAttachment("hand", "nothing"));
    EXPECT_TRUE(sk.SetAttachment("hand", ""));
    EXPECT_EQ(picture(), "-");
    // Brings back the slot's setup attachment, the glove, which is looked up in the current skin
    // and so shows the red picture.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(picture(), "glove/red");
    EXPECT_TRUE(sk.SetSkin("default"));
    EXPECT_EQ(picture(), "glove/default");
}

TEST(SkeletonData, BuildersRejectBadIndicesAndValidateCatchesThem) {
    SkeletonData d;
    // Builders return the new index, or -1 when they refuse. Index 0 is refused as a parent here
    // because no bone exists yet.
    EXPECT_EQ(d.AddBone({"a", 0}), -1);  // the root has no parent
    EXPECT_EQ(d.AddBone({"root"}), 0);
    EXPECT_EQ(d.AddBone({"b", 5}), -1);
    EXPECT_EQ(d.AddBone({"b", -1}), -1);  // only one root
    EXPECT_EQ(d.AddSlot({"s", 3, "", Color::White()}), -1);
    EXPECT_EQ(d.Validate(), "");
    auto& a = d.AddAnimation("x", 1);
    // The frames are filled in directly, past any check by the builders, so finding the key at 0.2
    // after the one at 0.5 is left to Validate.
    a.AddTimeline(TimelineKind::Rotate, 0).frames = {{0.5f, {}}, {0.2f, {}}};
    EXPECT_NE(d.Validate().find("out of order"), std::string::npos);
}

TEST(Curve, EndsAreExactAndEasingBendsTheMiddle) {
    struct Case {
        Curve curve;
        float at, expect, eps;
    };
    // A tolerance of 0 demands the exact value: a stepped curve stays at 0 right up to 1 and only
    // then jumps.
    const Case cases[] = {
        {Curve::Linear(), 0.25f, 0.25f, 1e-6f},
        {Curve::Stepped(), 0.99f, 0.0f, 0},
        {Curve::Stepped(), 1.0f, 1.0f, 0},
        {Curve::EaseInOut(), 0.0f, 0.0f, 1e-5f},
        {Curve::EaseInOut(), 0.5f, 0.5f, 1e-4f},
        {Curve::EaseInOut(), 1.0f, 1.0f, 1e-5f},
        {Curve::EaseInOut(), 0.1f, 0.0196f, 2e-3f},  // slow start
        {Curve::EaseOut(), 0.5f, 0.685f, 1e-2f},     // fast start
        // Linear control points on the diagonal give the identity.
        {Curve::Bezier(1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3), 0.7f, 0.7f, 1e-4f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Apply(c.at), c.expect, c.eps) << c.at;
}

}  // namespace
