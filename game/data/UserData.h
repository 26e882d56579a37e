// Progress flags, counters and the daily-reward clock, kept as plain keys
// (read with their defaults, never flushed here), plus a few values that
// live only while the app runs. A flag reads true only when it holds 1.
#pragma once

#include <string>
#include <vector>

#include "engine/serial/DateTime.h"
#include "game/data/CharacterData.h"

class UserData {
public:
    // --- flags and counters: Name() reads, SetName(v) writes --------------
    static bool IsDoneTutorial();                // default false
    static void SetIsDoneTutorial(bool v);
    static bool IsFirstOpenMixBeat();            // default true
    static void SetIsFirstOpenMixBeat(bool v);
    static bool IsFirstOpenBattle();             // default true
    static void SetIsFirstOpenBattle(bool v);
    static bool IsFirstOpenMixMonster();         // default true
    static void SetIsFirstOpenMixMonster(bool v);
    static bool IsFirstMakeOneMonster();         // default true
    static void SetIsFirstMakeOneMonster(bool v);
    static bool IsMixBeatUnlock();               // default false
    static void SetIsMixBeatUnlock(bool v);
    static void SetIsDanceBattleUnlock(bool v);  // nothing reads it
    static bool IsFisrtOpenGame();               // default true
    static void SetIsFisrtOpenGame(bool v);
    static int CountWinBattle();                 // default 0
    static void SetCountWinBattle(int v);
    static int CurrrentDayReward();              // default 1
    static void SetCurrrentDayReward(int v);
    static bool CanShowDailyReward();            // default false
    static void SetCanShowDailyReward(bool v);
    static int SlCharDaMix();                    // "SlDaMix", default 0
    static void SetSlCharDaMix(int v);
    static int SlDaOpenSoundManMixBeat();        // default 0
    static void SetSlDaOpenSoundManMixBeat(int v);
    static bool DaOpenMess7Monster();            // default false
    static void SetDaOpenMess7Monster(bool v);

    // The last daily reward. Absent, or a text no reader understands
    // (logged), reads as now minus 2 days, which is written back at once.
    static engine::DateTime LastTimeGetReward();
    static void SetLastTimeGetReward(const engine::DateTime& t);

    // "battle_{level}_{isFree}"; a claim cannot be undone.
    static bool IsClaimBattleReward(int level, int isFree);
    static void SetClaimBattleReward(int level, int isFree);
    static std::string BattleRewardKey(int level, int isFree);

    // 0, 1 or 2 from a bag without repetition, refilled when empty.
    static int GetRandomBG();
    // The run-time statics back to a fresh start (tests run many games in one process).
    static void ResetRunState() {
        IsMixRandomMode = false;
        PlayerBattleCharacters.clear();
        IsShowingDailyReward = false;
        numbers.clear();
    }

    // --- run-time values, reset when the app restarts ---------------------
    static inline bool IsMixRandomMode = false;
    static inline std::vector<CharacterData> PlayerBattleCharacters;
    static inline bool IsShowingDailyReward = false;

private:
    static inline std::vector<int> numbers;
};
