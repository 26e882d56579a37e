/*
 * Checks that UserData's flags, counters and reward date land in the preference store under fixed
 * keys and in fixed forms, and that the background picker deals its values evenly. The flag, key
 * and date tests write through UserData or PlayerPrefs and read back through the other, so the
 * stored form is tested along with the result. Date tests also capture the log, because a rejected
 * text has to be reported as well as replaced. The background test works on the picker's own state
 * instead, under a fixed seed.
 */
#include "game/data/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/GameRandom.h"
#include "game/data/GlobalData.h"
#include "game/data/VariablesDefine.h"

using engine::PlayerPrefs;

namespace {

class UserDataTest : public testing::Test {};

TEST_F(UserDataTest, FreshInstallDefaults) {
    EXPECT_TRUE(UserData::IsFirstOpenMixBeat());
    EXPECT_TRUE(UserData::IsFirstOpenBattle());
    EXPECT_TRUE(UserData::IsFirstOpenMixMonster());
    EXPECT_TRUE(UserData::IsFirstMakeOneMonster());
    EXPECT_TRUE(UserData::IsFisrtOpenGame());
    EXPECT_FALSE(UserData::IsDoneTutorial());
    EXPECT_FALSE(UserData::IsMixBeatUnlock());
    EXPECT_FALSE(UserData::CanShowDailyReward());
    EXPECT_FALSE(UserData::DaOpenMess7Monster());
    EXPECT_EQ(UserData::CurrrentDayReward(), 1);
    EXPECT_EQ(UserData::CountWinBattle(), 0);
    EXPECT_EQ(UserData::SlCharDaMix(), 0);
    EXPECT_TRUE(GlobalData::IsMusicOn() && GlobalData::IsSoundOn() && GlobalData::IsVibrateOn());
    EXPECT_EQ(PlayerPrefs::Save(), true);
    // Adding LastTimeGetReward to the reads above would break this count, since that getter stores
    // a date when its key is absent.
    EXPECT_EQ(engine::Prefs::Current().size(), 0u);  // reading writes nothing
}

TEST_F(UserDataTest, FlagsAreExactlyOne) {
    // A stored 2 has to read as false: the flag is set only at exactly 1, so a plain non-zero
    // check would fail here.
    PlayerPrefs::SetInt(VariablesDefine::playerpref_player_first_open, 2);
    EXPECT_FALSE(UserData::IsFisrtOpenGame());
    UserData::SetIsMixBeatUnlock(true);
    // The key is spelled out instead of taken from VariablesDefine, so renaming it, which would
    // orphan existing saves, fails here.
    EXPECT_EQ(PlayerPrefs::GetInt("playerpref_player_unlock_mixbeat"), 1);
    UserData::SetIsMixBeatUnlock(false);
    // The fallback 7 tells a stored 0 from a missing key: had the setter deleted the entry, this
    // would read 7.
    EXPECT_EQ(PlayerPrefs::GetInt("playerpref_player_unlock_mixbeat", 7), 0);
    UserData::SetSlCharDaMix(3);
    EXPECT_EQ(PlayerPrefs::GetInt("SlDaMix"), 3);
    UserData::SetIsDanceBattleUnlock(true);
    EXPECT_EQ(PlayerPrefs::GetInt("playerpref_player_unlock_battle"), 1);
}

TEST_F(UserDataTest, BattleRewardKeys) {
    EXPECT_EQ(UserData::BattleRewardKey(3, 1), "battle_3_1");
    EXPECT_FALSE(UserData::IsClaimBattleReward(3, 1));
    UserData::SetClaimBattleReward(3, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("battle_3_1"), 1);
    EXPECT_TRUE(UserData::IsClaimBattleReward(3, 1));
    // The second number is part of the key, so claiming battle_3_1 leaves battle_3_0 unclaimed.
    EXPECT_FALSE(UserData::IsClaimBattleReward(3, 0));
}

TEST_F(UserDataTest, LastRewardTime) {
    const char* key = VariablesDefine::playerpref_last_time_get_reward;
    // Absent: two days ago, written back; the second read gives the same moment.
    const engine::DateTime first = UserData::LastTimeGetReward();
    ASSERT_TRUE(PlayerPrefs::HasKey(key));
    const long long ago = engine::DateTime::Now().SecondsSince(first);
    // Two days are 172800 seconds; the margin is one hour plus 100 seconds, so 169100 to 176500
    // passes.
    EXPECT_GE(ago, 2 * 86400 - 3700);  // a DST change may shift an hour
    EXPECT_LE(ago, 2 * 86400 + 3700);
    EXPECT_EQ(UserData::LastTimeGetReward(), first);

    // The form older installs hold.
    PlayerPrefs::SetString(key, "12/25/2024 3:04:05 PM");
    EXPECT_EQ(UserData::LastTimeGetReward(), (engine::DateTime{2024, 12, 25, 15, 4, 5}));
    UserData::SetLastTimeGetReward({2025, 1, 2, 3, 4, 5});
    // The written form is month first, zero padded and on a 24-hour clock. Day 2 and month 1
    // differ, so swapped fields would show up as 02/01.
    EXPECT_EQ(PlayerPrefs::GetString(key), "01/02/2025 03:04:05");

    // Unreadable: logged and treated as absent.
    PlayerPrefs::SetString(key, "sometime");
    engine::LogCapture log;
    const engine::DateTime t = UserData::LastTimeGetReward();
    EXPECT_TRUE(log.Contains("sometime"));
    EXPECT_EQ(PlayerPrefs::GetString(key), t.ToString());
}

TEST_F(UserDataTest, LastRewardTimeOfOtherCulturesAndClocks) {
    const char* key = VariablesDefine::playerpref_last_time_get_reward;
    enum Reads { AsWritten, Now, TwoDaysAgo };
    struct Case {
        const char* text;
        Reads reads;
        engine::DateTime want;  // for AsWritten
    } cases[] = {
        {"12/25/2024 3:04:05 PM", AsWritten, {2024, 12, 25, 15, 4, 5}},
        {"25/12/2024 15:04:05", AsWritten, {2024, 12, 25, 15, 4, 5}},
        {"25.12.2024 15:04:05", AsWritten, {2024, 12, 25, 15, 4, 5}},
        {"2024/12/25 15:04:05", AsWritten, {2024, 12, 25, 15, 4, 5}},
        {"12/25/2099 10:00:00", Now, {}},   // ahead of now: the reward is not held back for years
        {"25.12.2099 10:00:00", Now, {}},
        {"2024. 12. 25. 3:04:05", TwoDaysAgo, {}},
        {"", TwoDaysAgo, {}},
    };
    // Each text must end in one of three ways: kept untouched, replaced by now, or replaced by two
    // days ago. 25/12/2024 can only be day first, as there is no month 25. The replaced cases must
    // also be logged and written back, while a kept date must not appear in the log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::SetString(key, c.text);
        engine::LogCapture log;
        const engine::DateTime got = UserData::LastTimeGetReward();
        const long long ago = engine::DateTime::Now().SecondsSince(got);
        switch (c.reads) {
            case AsWritten:
                EXPECT_EQ(got, c.want);
                EXPECT_EQ(PlayerPrefs::GetString(key), c.text) << "a readable date is left as it stands";
                EXPECT_FALSE(log.Contains(c.text));
                break;
            case Now:
                // Zero or more means the result is never ahead of the clock; the five seconds only
                // allow for the time between the two readings.
                EXPECT_GE(ago, 0);
                EXPECT_LE(ago, 5);
                EXPECT_EQ(PlayerPrefs::GetString(key), got.ToString()) << "written back, so it ages from now";
                EXPECT_TRUE(log.Contains(c.text));
                break;
            case TwoDaysAgo:
                EXPECT_GE(ago, 2 * 86400 - 3700);
                EXPECT_LE(ago, 2 * 86400 + 3700);
                EXPECT_EQ(PlayerPrefs::GetString(key), got.ToString());
                EXPECT_TRUE(log.Contains("unreadable date \"" + std::string(c.text) + "\""));
                break;
        }
    }
}

// A round takes 3 + 3 + 1 + 2 = 9 values, which is three full bags, so it leaves the bag as full
// as it found it. Changing the number of draws would shift where the next round starts.
TEST_F(UserDataTest, BackgroundBagDrawsEachOnceThenRefills) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        GameRandom::Seed(seed);
        // Drain whatever an earlier round left in the bag.
        std::vector<int> first;
        for (int i = 0; i < 3; ++i) first.push_back(UserData::GetRandomBG());
        std::vector<int> three;
        for (int i = 0; i < 3; ++i) three.push_back(UserData::GetRandomBG());
        // Sorting removes the random order: 2, 0, 1 becomes 0, 1, 2 and passes, while a repeat
        // such as 0, 0, 2 still fails.
        std::sort(three.begin(), three.end());
        EXPECT_EQ(three, (std::vector<int>{0, 1, 2}));
        const int fourth = UserData::GetRandomBG();
        EXPECT_TRUE(fourth >= 0 && fourth <= 2);
        UserData::GetRandomBG();
        UserData::GetRandomBG();  // bag empty again for the next round
    }
}

}  // namespace
