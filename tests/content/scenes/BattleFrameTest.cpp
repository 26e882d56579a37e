// A battle in its turn phase allocates nothing per frame once warm: the
// fourteen fighters dancing, both tracks, every wave's notes flying to their
// targets and landing back in the pool, the bar swinging, and the frame
// loop's sweeps of unused pictures. Frames that start a turn, restart a
// track or make the pool a new note are left out. This file brings the
// counting allocator into the content tests' program.
#include <gtest/gtest.h>

#include "bench/alloc_counter.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/UnusedResources.h"
#include "game/battle/Battle.h"
#include "game/core/Find.h"
#include "game/data/GameRandom.h"
#include "tests/content/SceneFixture.h"

namespace {

using BattleFrameTest = contenttest::RegisteredScenesTest;

TEST_F(BattleFrameTest, TurnPhaseFramesAllocateNothingOnceWarm) {
    GameRandom::Seed(7);
    engine::SceneManager::LoadScene("Battle");
    Frames(2);
    Battle* battle = engine::FindObjectOfType<Battle>();
    ASSERT_NE(battle, nullptr);
    // Warm: the turns have begun, the pool holds a wave's worth of notes and
    // a sweep has walked the new scene.
    Frames(engine::UnusedResources::kIdleSweepFrames + 60);
    ASSERT_TRUE(battle->_isStartBattle);
    ASSERT_NE(battle->Pool(), nullptr);

    int steady = 0, busiest = 0;
    uint64_t steadyAllocations = 0;
    while (battle->elapsedTime < 14 && !battle->IsEnded()) {
        const size_t turn = battle->TurnIndex();
        const int made = battle->Pool()->CountAll();
        const int64_t played = battle->playerAS ? battle->playerAS->timeSamples() : 0;
        const uint64_t before = bench::Allocations();
        Frames(1);
        const uint64_t n = bench::Allocations() - before;
        const bool event = battle->TurnIndex() != turn || battle->Pool()->CountAll() != made ||
                           (battle->playerAS && battle->playerAS->timeSamples() < played);
        if (event) continue;
        ++steady;
        steadyAllocations += n;
        busiest = std::max(busiest, battle->NotesInFlight());
    }
    EXPECT_EQ(steadyAllocations, 0u);
    // The frames were the busy ones: most of the turn phase, many notes at once.
    EXPECT_GT(steady, 300);
    EXPECT_GT(busiest, 20);
}

}  // namespace
