// A headless world as the app runs it: engine hooks, the game's art in the
// global registry, the catalogues loaded, the mixer advanced with the clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/art/Art.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/Mixer.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/input/Input.h"
#include "game/data/CatalogueLoader.h"

namespace contenttest {

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content::RegisterArt(engine::SpriteRegistry::Global());
        std::string error;
        ASSERT_TRUE(CatalogueLoader::LoadDefault(error)) << error;
    }
    void SetUp() override {
        engine::InstallEngineHooks();
        engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                     [] { engine::Mixer::Shared()->Advance(engine::Time::deltaTime()); });
    }
    void TearDown() override { engine::ProcessState::ResetRun(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60.0f);
    }
};

// The same world with the game's scenes registered, on a store kept in memory
// (left fresh for the next test), for tests that load a scene by its name.
class RegisteredScenesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Prefs::UseInMemory();
        std::string error;
        ASSERT_TRUE(content::RegisterScenes(error)) << error;
    }
    void TearDown() override {
        SceneTest::TearDown();
        engine::Prefs::UseInMemory();
    }
};

}  // namespace contenttest
