// A reset of the process state undoes what a run leaves behind in the
// engine's stores and in the game's statics.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"
#include "platform/Platform.h"

// Leaves a mark in the platform, the preferences, the tweens, the clock, the prefab table and the
// game's statics, calls ProcessState::ResetRun once, and checks that each mark is gone. The random
// draw has to come before everything else, since it is compared with the first draw after the
// reset.
TEST(FreshState, RunResetUndoesWhatARunLeaves) {
    const int firstDraw = GameRandom::Index(1000000);
    platform::StartOptions o;
    o.offline = true;
    o.settings = platform::ServiceSettings{};
    platform::Platform::Start(o);
    engine::Prefs::Current().SetInt("Left", 1);
    // Due in 10 s and no frame runs here, so the tween is still waiting when the reset comes.
    engine::Tweens::DelayedCall(10, [] {});
    engine::Time::setTimeScale(0);
    engine::Prefabs::Register("Left", [](engine::Object*) { return nullptr; });
    UserData::IsMixRandomMode = true;
    AdsManager::actionFullAds = [] {};
    AppOpenAdManager::ResumeFromAds = true;
    MainThreadDispatcher::Enqueue([] {});

    engine::ProcessState::ResetRun();

    EXPECT_EQ(platform::Platform::Get(), nullptr);
    EXPECT_FALSE(engine::Prefs::Current().HasKey("Left"));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::Prefabs::Find("Left"));
    EXPECT_FALSE(UserData::IsMixRandomMode);
    EXPECT_FALSE(AdsManager::actionFullAds);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    // Equal only if the reset puts the generator back to the state in which the test began.
    EXPECT_EQ(GameRandom::Index(1000000), firstDraw);
}
