/*
 * Checks SpineAnim as a front for two skeletons, one in the UI and one in the world. Animation and
 * skin calls go to the world skeleton while it exists and otherwise to the UI one, but tinting
 * goes to the UI skeleton. Calls return the SpineAnim itself, so they can be chained.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "game/core/SpineAnim.h"
#include "tests/engine/core/WorldFixture.h"
#include "tests/engine/skeleton/TestRig.h"

using namespace engine;
using Pylo::Runtime::SpineAnim;

class SpineAnimTest : public enginetest::WorldTest {};

TEST_F(SpineAnimTest, DrivesTheWorldSkeletonFirstAndCallsCompleteEveryCycle) {
    Object* o = Object::Create("monster");
    auto* ui = o->AddComponent<SkeletonGraphic>(testrig::Make());
    auto* spine = o->AddComponent<SpineAnim>();
    spine->skeletonUI = ui;
    EXPECT_EQ(spine->Player(), ui) << "the UI skeleton when no world one is set";

    auto* world = Object::Create("world", o)->AddComponent<SkeletonAnimation>(testrig::Make());
    spine->skeletonAnimation = world;
    EXPECT_EQ(spine->GetSkeleton(), &world->skeleton());

    int cycles = 0;
    EXPECT_EQ(spine->SetSpineAnimation("hop", true, [&] { ++cycles; })->SetSkin("red"), spine);
    EXPECT_EQ(world->skeleton().skinName(), "red");
    EXPECT_EQ(ui->skeleton().skinName(), "");
    // The loop completes at 0.5 s and 1.0 s, and 1.1 s stops short of the third completion.
    Frames(66);  // 1.1 s of a 0.5 s loop
    EXPECT_EQ(cycles, 2);

    spine->ClearAllSpineAnimation();
    // Clearing mixes to an empty animation over 0.333 s, so track 0 still has an entry.
    ASSERT_NE(world->state().GetCurrent(0), nullptr);
    EXPECT_TRUE(world->state().GetCurrent(0)->isEmptyAnimation());
    EXPECT_NEAR(world->state().GetCurrent(0)->mixDuration, 0.333f, 1e-6f);

    // Three flips take the x scale from 1 to -1, 1 and -1 again.
    spine->SetColor(Color{1, 0, 0, 1})->FlipX()->FlipX()->FlipX();
    EXPECT_EQ(ui->skeleton().color, (Color{1, 0, 0, 1})) << "the tint goes to the UI skeleton";
    EXPECT_EQ(world->skeleton().color, Color::White());
    EXPECT_EQ(o->transform().localScale().x, -1);

    // A destroyed world skeleton falls back to the UI one.
    DestroyImmediate(world->gameObject());
    EXPECT_EQ(spine->Player(), ui);
}

TEST_F(SpineAnimTest, WithoutSkeletonEveryCallIsHarmless) {
    auto* spine = Object::Create("empty")->AddComponent<SpineAnim>();
    // Even with no animation state, the chain below must keep returning spine.
    EXPECT_EQ(spine->AnimationState(), nullptr);
    EXPECT_EQ(spine->SetSpineAnimation("hop", false)->AddSpineAnimation("hop", false, 0)->SetSkin("red")
                  ->ClearAllSpineAnimation()->ClearSpineAnimation(0)->SetColor(Color::Black()),
              spine);
}
