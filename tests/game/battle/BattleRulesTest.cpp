/*
 * Tests the battle rules without a scene, using seeded random numbers and preferences held in
 * memory. Settle turns the stage's fighters into a plan with a winner and opponents, and Turns
 * splits the battle into timed turns that lead to that winner. HeadRarity replaces the real rarity
 * lookup, and Monster builds characters whose rarity it reads back, so a test can choose a stage's
 * rarity and compare the opponents with it. Many seeds or repeated runs are used where a single
 * draw would prove little.
 */
#include "game/battle/BattleRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/UserData.h"

namespace {

// Rarity without the catalogues: the head's index picks 1..5, so rarities
// vary and opponents can be redrawn against them.
int HeadRarity(CharacterData& c) {
    // Index 0 gives rarity 1, index 4 gives 5, and index 7 gives 7 % 5 + 1 = 3. A character
    // without a head counts as rarity 1.
    const PartData* h = c.Find(step::head);
    return h ? h->index % 5 + 1 : 1;
}

CharacterData Monster(int rarity) {
    CharacterData c;
    PartData h;
    h.part = step::head;
    // The inverse of HeadRarity for 1 to 5: rarity 3 becomes index 2, which reads back as 3.
    h.index = rarity - 1;
    c.datas.push_back(h);
    return c;
}

std::vector<CharacterData> Stage(int rarity, int count = BattleRules::kFighters) {
    return std::vector<CharacterData>(count, Monster(rarity));
}

// The win count and the first-battle flag live in the preferences, so a fresh in-memory store
// before and after each test keeps them from leaking into the next.
class BattleRulesTest : public testing::Test {
protected:
    void SetUp() override { engine::Prefs::UseInMemory(); }
    void TearDown() override { engine::Prefs::UseInMemory(); }
};

TEST_F(BattleRulesTest, FirstBattleIsAlwaysWonAgainstWeakerOpponentsAndClearsTheFlag) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        // Settle clears the first-battle flag, so each seed needs a new store to be a first battle
        // again.
        engine::Prefs::UseInMemory();
        engine::Random rng(seed);
        BattleRules rules(rng, {}, HeadRarity);
        const int stageRarity = 1 + seed % 5;
        BattlePlan plan = rules.Settle(Stage(stageRarity));
        ASSERT_TRUE(plan.isPlayerWin) << seed;
        EXPECT_FALSE(UserData::IsFirstOpenBattle());
        ASSERT_EQ(plan.opponents.size(), 7u);
        for (auto& o : plan.opponents) {
            // Nothing is rarer than 1 in the downward direction, so a stage of rarity 1 cannot
            // have weaker opponents and is left out.
            if (stageRarity > 1) { EXPECT_LT(HeadRarity(o), stageRarity) << seed; }
        }
    }
}

TEST_F(BattleRulesTest, LaterBattlesAreWonSeventyPercentOfTheTime) {
    UserData::SetIsFirstOpenBattle(false);
    engine::Random rng(42);
    BattleRules rules(rng, {}, HeadRarity);
    int wins = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) wins += rules.Settle(Stage(3)).isPlayerWin;
    // Over 4000 battles the standard deviation of the share is about 0.007, so 0.03 allows roughly
    // four of them.
    EXPECT_NEAR(wins / double(runs), 0.70, 0.03);
    EXPECT_FALSE(UserData::IsFirstOpenBattle());
}

TEST_F(BattleRulesTest, LostBattlesDrawOpponentsAtLeastAsRare) {
    UserData::SetIsFirstOpenBattle(false);
    engine::Random rng(7);
    BattleRules rules(rng, {}, HeadRarity);
    for (int i = 0; i < 300; ++i) {
        BattlePlan plan = rules.Settle(Stage(3));
        // The last position's draw decided the battle; its opponent was
        // redrawn on the same side of the stage monster's rarity.
        const int o = HeadRarity(plan.opponents.back());
        // Equal rarity is allowed on both sides, so 3 is valid for a win and for a loss.
        if (plan.isPlayerWin)
            EXPECT_LE(o, 3);
        else
            EXPECT_GE(o, 3);
    }
}

TEST_F(BattleRulesTest, SameSeedRepeatsTheBattle) {
    auto run = [](uint32_t seed) {
        engine::Prefs::UseInMemory();
        UserData::SetIsFirstOpenBattle(false);
        engine::Random rng(seed);
        BattleRules rules(rng, {}, HeadRarity);
        BattlePlan plan = rules.Settle(Stage(2));
        // Collects the result, every part index and every turn in one list, so a difference
        // anywhere makes the two runs unequal.
        std::vector<int> trace{plan.isPlayerWin};
        for (auto& o : plan.opponents)
            for (auto& p : o.datas) trace.push_back(p.index);
        for (auto& t : rules.Turns(plan.isPlayerWin, rules.PlayerStarts())) {
            trace.push_back(t.seconds);
            // Keeps three decimals of the target as a whole number, so the list can stay a list of
            // int.
            trace.push_back(int(t.target * 1000));
        }
        return trace;
    };
    EXPECT_EQ(run(99), run(99));
    EXPECT_NE(run(99), run(100));
}

TEST_F(BattleRulesTest, TurnsFillFifteenSecondsAndEndOnTheWinnersSide) {
    engine::Random rng(3);
    BattleRules rules(rng);
    for (int i = 0; i < 2000; ++i) {
        // i walks through all four combinations: 0 is a loss with the opponent first, 1 a win with
        // the opponent first, 2 a loss with the player first, 3 a win with the player first.
        const bool win = i % 2;
        const bool playerFirst = (i / 2) % 2;
        auto turns = rules.Turns(win, playerFirst);
        int total = 0;
        for (size_t k = 0; k < turns.size(); ++k) {
            total += turns[k].seconds;
            EXPECT_GE(turns[k].seconds, 1);
            EXPECT_LE(turns[k].seconds, 4);
            EXPECT_GE(turns[k].target, 5.f);
            EXPECT_LE(turns[k].target, 95.f);
            // Sides alternate except at the last turn, which has to belong to the winner even if
            // the same side played just before.
            if (k + 1 < turns.size()) {
                EXPECT_EQ(turns[k].playerTurn, k % 2 == 0 ? playerFirst : !playerFirst);
            }
        }
        ASSERT_EQ(total, BattleRules::kTotalTime);
        // Turns last at most 4 s, so three of them reach only 12 of the 15 s and a fourth is
        // always needed.
        EXPECT_GE(turns.size(), 4u);
        EXPECT_LE(turns.size(), 8u);
        EXPECT_EQ(turns.back().playerTurn, win);
        if (win)
            EXPECT_GT(turns.back().target, 50.f);
        else
            EXPECT_LT(turns.back().target, 50.f);
    }
}

TEST_F(BattleRulesTest, ShortStageIsFilledAndLogged) {
    for (int count : {0, 3, 6}) {
        engine::LogCapture log;
        engine::Random rng(count);
        BattleRules rules(rng, {}, HeadRarity);
        BattlePlan plan = rules.Settle(Stage(2, count));
        EXPECT_EQ(plan.players.size(), 7u);
        // A stage of 3 gets 4 generated fighters, and an empty one gets all 7.
        EXPECT_EQ(plan.filledPlayers, 7 - count);
        EXPECT_TRUE(log.Contains("filled with generated fighters")) << count;
        // Monster gives a fighter just one part, so six parts at the end show that the generated
        // ones were added behind the stage's own.
        EXPECT_EQ(plan.players.back().datas.size(), 6u);  // a generated fighter
    }
}

TEST_F(BattleRulesTest, RandomPartStaysInsideSmallCatalogues) {
    engine::Random rng(5);
    // Very small and different sizes make an index drawn from the wrong catalogue likely to fall
    // outside its range. With one body, the only valid index is 0.
    BattlePartSizes tiny{3, 2, 2, 5, 1, 4};
    BattleRules rules(rng, tiny, HeadRarity);
    // Indexed by the numeric value of the part below, so the order here must match the order of
    // the part enumeration.
    const int sizes[] = {tiny.heads, tiny.eyes, tiny.mouths, tiny.accs, tiny.bodies, tiny.dances};
    for (int i = 0; i < 500; ++i) {
        CharacterData c = rules.RandomPart();
        ASSERT_EQ(c.datas.size(), 6u);
        for (auto& p : c.datas) {
            EXPECT_GE(p.index, 0);
            EXPECT_LT(p.index, sizes[int(p.part)]) << int(p.part);
        }
    }
}

TEST_F(BattleRulesTest, OnlyWinsCountAndAreSaved) {
    BattleRules::RecordResult(true);
    BattleRules::RecordResult(false);
    BattleRules::RecordResult(true);
    EXPECT_EQ(UserData::CountWinBattle(), 2);
    // A win count at the top of its range stays there instead of wrapping.
    UserData::SetCountWinBattle(std::numeric_limits<int>::max());
    BattleRules::RecordResult(true);
    // Adding one to the largest int would overflow, which is undefined in C++, so the count has to
    // stop there.
    EXPECT_EQ(UserData::CountWinBattle(), std::numeric_limits<int>::max());
}

TEST_F(BattleRulesTest, NotesPerWaveFollowRarity) {
    struct Case { int rarity, notes; float lastDelay; };
    // The delay is asked for the last note, counted from 0: four notes use index 3 and give 1.5 s,
    // five use index 4 and give 1.6 s. Rarity 0 still gets one note, without delay.
    for (auto c : {Case{1, 1, 0.f}, Case{4, 4, 1.5f}, Case{5, 5, 1.6f}, Case{0, 1, 0.f}}) {
        EXPECT_EQ(BattleRules::NotesPerWave(c.rarity), c.notes);
        EXPECT_FLOAT_EQ(BattleRules::NoteDelay(c.rarity, c.notes - 1), c.lastDelay);
    }
}

}  // namespace
