/*
 * Runs skeleton components inside the game world and checks that stepping the world advances,
 * poses and draws them. Each test creates objects, attaches a player with rig data and calls
 * Frames, which steps the world by 0.05 s at a time. The later tests add a BoneFollower, which
 * reads the pose of a player and moves its own object. World, Time and the objects are reached
 * through static calls and outlive a test body, so TearDown resets the run after each one.
 */
#include "engine/core/ProcessState.h"
#include "engine/skeleton/SkeletonPlayer.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/skeleton/TestRig.h"

using namespace engine;

namespace {

struct PlayerTest : ::testing::Test {
    void TearDown() override { ProcessState::ResetRun(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(0.05f);
    }
};

TEST_F(PlayerTest, AdvancesWithGameOrRealTimeAndPosesEachFrame) {
    auto data = testrig::Make();
    auto* world = Object::Create("world")->AddComponent<SkeletonAnimation>(data);
    auto* ui = Object::Create("ui")->AddComponent<SkeletonGraphic>(data);
    ui->useUnscaledTime = true;
    int completes = 0;
    world->state().SetAnimation(0, "swing", true)->onComplete = [&](TrackEntry&) { ++completes; };
    ui->state().SetAnimation(0, "swing", true);
    Frames(10);  // 0.5 s
    EXPECT_NEAR(world->skeleton().bones()[1].rotation, 45, 1e-3f);
    EXPECT_EQ(world->drawList()->items.size(), 1u);
    // With game time stopped, ten more frames add 0.5 s to the player on unscaled time and nothing
    // to the other.
    Time::setTimeScale(0);
    Frames(10);
    EXPECT_NEAR(world->state().GetCurrent(0)->trackTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(ui->state().GetCurrent(0)->trackTime(), 1.0f, 1e-4f);
    Time::setTimeScale(1);
    // Adds 0.6 s to the 0.5 s already played, so game time reaches 1.1 s and passes one loop end.
    Frames(12);
    EXPECT_EQ(completes, 1);

    // A skin change shows at once after Refresh, without advancing time.
    world->skeleton().SetSkin("blue");
    world->skeleton().SetSlotsToSetupPose();
    world->Refresh();
    EXPECT_EQ(world->drawList()->items[0].picture, "glove/blue");
}

TEST_F(PlayerTest, WithoutDataItDoesNothing) {
    auto* p = Object::Create("empty")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(p->valid());
    EXPECT_EQ(p->drawList(), nullptr);
    Frames(2);
    p->SetData(testrig::Make());
    EXPECT_TRUE(p->valid());
    EXPECT_NE(p->state().SetAnimation(0, "hop", false), nullptr);
}

}  // namespace

#include "engine/skeleton/BoneFollower.h"

namespace {

TEST_F(PlayerTest, BoneFollowerSitsOnItsBoneAfterThePoseOfTheFrame) {
    auto data = testrig::Make();
    Object* rig = Object::Create("rig");
    auto* player = rig->AddComponent<SkeletonAnimation>(data);
    Object* glove = Object::Create("glove", rig);
    auto* f = glove->AddComponent<BoneFollower>(player, "hand");
    player->state().SetAnimation(0, "swing", false);
    Frames(20);  // 1 s: arm at 90 deg, so the hand is straight above the arm
    // Relative to the rig, the arm starts at (10, 0) and the hand lies 10 further along the arm,
    // which now points up: (10, 10).
    Vec3 p = glove->transform().localPosition();
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.y, 10, 1e-3f);
    EXPECT_NEAR(glove->transform().localEulerAngles().z, 90, 1e-3f);
    f->boneName = "missing";
    EXPECT_FALSE(f->Follow());
    // Restores a valid name, so that the next failure can only come from the destroyed player.
    f->boneName = "hand";
    Destroy(rig->GetComponent<SkeletonAnimation>());
    Frames(1);
    EXPECT_FALSE(f->Follow());  // the skeleton is gone: stays where it was
    EXPECT_NEAR(glove->transform().localPosition().x, 10, 1e-3f);
}

}  // namespace
