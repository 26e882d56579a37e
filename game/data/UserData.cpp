/*
 * Reads and writes the player's progress as single preference keys, going through Flag and SetFlag
 * for switches and straight to integers for counters. The daily-reward date is stored as text and
 * repaired while it is read, so that getter can also write. The background bag lives only in
 * memory and draws from GameRandom. Both are put back together at the start of a run, which makes
 * the order of backgrounds repeat.
 */
#include "game/data/UserData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/GameRandom.h"
#include "game/data/VariablesDefine.h"

using engine::PlayerPrefs;
using V = VariablesDefine;

namespace {
// A fresh start: no run-time values, and the game's draws from their first seed.
const engine::ProcessState::Registrar kResetRun{engine::ProcessState::Stage::Run, [] {
    // Clearing the bag and reseeding belong together: a half-used bag would change the draws that
    // follow even with the same seed.
    UserData::ResetRunState();
    GameRandom::Seed(GameRandom::kDefaultSeed);
}};

// def is in stored form, so 1 means the flag reads true until SetFlag writes a 0.
bool Flag(const char* key, int def) { return PlayerPrefs::GetInt(key, def) == 1; }
void SetFlag(const char* key, bool v) { PlayerPrefs::SetInt(key, v ? 1 : 0); }
}  // namespace

bool UserData::IsDoneTutorial() { return Flag(V::playerpref_player_tutorial, 0); }
void UserData::SetIsDoneTutorial(bool v) { SetFlag(V::playerpref_player_tutorial, v); }
// The first-time flags start as true and reading does not clear them; the caller has to set them
// to false once the first time is over.
bool UserData::IsFirstOpenMixBeat() { return Flag(V::playerpref_player_tutorial_mixbeat, 1); }
void UserData::SetIsFirstOpenMixBeat(bool v) { SetFlag(V::playerpref_player_tutorial_mixbeat, v); }
bool UserData::IsFirstOpenBattle() { return Flag(V::playerpref_player_first_battle, 1); }
void UserData::SetIsFirstOpenBattle(bool v) { SetFlag(V::playerpref_player_first_battle, v); }
bool UserData::IsFirstOpenMixMonster() { return Flag(V::playerpref_player_tutorial_mixMonster, 1); }
void UserData::SetIsFirstOpenMixMonster(bool v) { SetFlag(V::playerpref_player_tutorial_mixMonster, v); }
bool UserData::IsFirstMakeOneMonster() { return Flag(V::playerpref_player_completed_make_firstMonster, 1); }
void UserData::SetIsFirstMakeOneMonster(bool v) { SetFlag(V::playerpref_player_completed_make_firstMonster, v); }
bool UserData::IsMixBeatUnlock() { return Flag(V::playerpref_player_unlock_mixbeat, 0); }
void UserData::SetIsMixBeatUnlock(bool v) { SetFlag(V::playerpref_player_unlock_mixbeat, v); }
void UserData::SetIsDanceBattleUnlock(bool v) { SetFlag(V::playerpref_player_unlock_battle, v); }
bool UserData::IsFisrtOpenGame() { return Flag(V::playerpref_player_first_open, 1); }
void UserData::SetIsFisrtOpenGame(bool v) { SetFlag(V::playerpref_player_first_open, v); }
int UserData::CountWinBattle() { return PlayerPrefs::GetInt(V::playerpref_player_win_battle, 0); }
void UserData::SetCountWinBattle(int v) { PlayerPrefs::SetInt(V::playerpref_player_win_battle, v); }
int UserData::CurrrentDayReward() { return PlayerPrefs::GetInt(V::playerpref_day_dailyreward, 1); }
void UserData::SetCurrrentDayReward(int v) { PlayerPrefs::SetInt(V::playerpref_day_dailyreward, v); }
bool UserData::CanShowDailyReward() { return Flag(V::playerpref_can_show_dailyreward, 0); }
void UserData::SetCanShowDailyReward(bool v) { SetFlag(V::playerpref_can_show_dailyreward, v); }
// The keys from here on are spelled out in both getter and setter, and the two texts must stay
// equal. This one differs from the method's name.
int UserData::SlCharDaMix() { return PlayerPrefs::GetInt("SlDaMix", 0); }
void UserData::SetSlCharDaMix(int v) { PlayerPrefs::SetInt("SlDaMix", v); }
int UserData::SlDaOpenSoundManMixBeat() { return PlayerPrefs::GetInt("SlDaOpenSoundManMixBeat", 0); }
void UserData::SetSlDaOpenSoundManMixBeat(int v) { PlayerPrefs::SetInt("SlDaOpenSoundManMixBeat", v); }
bool UserData::DaOpenMess7Monster() { return Flag("DaOpenMess7Monster", 0); }
void UserData::SetDaOpenMess7Monster(bool v) { SetFlag("DaOpenMess7Monster", v); }

engine::DateTime UserData::LastTimeGetReward() {
    const char* key = V::playerpref_last_time_get_reward;
    if (PlayerPrefs::HasKey(key)) {
        const std::string text = PlayerPrefs::GetString(key);
        if (auto t = engine::DateTime::Parse(text)) {
            const engine::DateTime now = engine::DateTime::Now();
            // A date equal to now is accepted; only a later one is replaced.
            if (*t <= now) return *t;
            // A moved device clock or a misread day and month: a date ahead of
            // now would block the daily reward for as long, so it counts as now.
            engine::Log::Error(fmt::format("{} holds a date ahead of now \"{}\"; using now", key, text));
            // Storing the replacement ends the repair: the next call reads a date that is no
            // longer ahead and does not log again.
            PlayerPrefs::SetString(key, now.ToString());
            return now;
        }
        engine::Log::Error(fmt::format("{} holds an unreadable date \"{}\"; using two days ago", key, text));
    }
    // Reached when the key is missing or its text could not be parsed. Because the date is stored,
    // later calls start from it instead of sliding along with the clock.
    const engine::DateTime t = engine::DateTime::Now().AddDays(-2);
    PlayerPrefs::SetString(key, t.ToString());
    return t;
}

void UserData::SetLastTimeGetReward(const engine::DateTime& t) {
    PlayerPrefs::SetString(V::playerpref_last_time_get_reward, t.ToString());
}

// Level 3 with isFree 1 gives "battle_3_1". Claims are found again only through this text, so
// changing the format would make claimed rewards read as unclaimed.
std::string UserData::BattleRewardKey(int level, int isFree) { return fmt::format("battle_{}_{}", level, isFree); }
// The temporary key string lives until the end of the full expression, so c_str() stays valid
// during the call.
bool UserData::IsClaimBattleReward(int level, int isFree) { return Flag(BattleRewardKey(level, isFree).c_str(), 0); }
void UserData::SetClaimBattleReward(int level, int isFree) { PlayerPrefs::SetInt(BattleRewardKey(level, isFree), 1); }

int UserData::GetRandomBG() {
    // Three draws in a row from a full bag give 0, 1 and 2 in some order. The last value of one
    // bag can still come first in the next.
    if (numbers.empty()) numbers = {0, 1, 2};
    const int at = GameRandom::Index(static_cast<int>(numbers.size()));
    const int v = numbers[at];
    // Erasing shrinks the range of the next draw: after taking 1, the bag is {0, 2} and the index
    // is 0 or 1.
    numbers.erase(numbers.begin() + at);
    return v;
}
