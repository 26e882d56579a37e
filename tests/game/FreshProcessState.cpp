// Every test of the game starts from the state of a fresh start, whatever
// the tests before it left in the process-wide stores.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/input/Input.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"
#include "platform/Platform.h"

namespace {
class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::World::Reset();
        engine::Tweens::Reset();
        engine::Time::Reset();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Prefs::UseInMemory();
        platform::Platform::Shutdown();
        GameRandom::Seed(0x5eed);
        UserData::ResetRunState();
    }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();
}  // namespace
