// The frames a session gives to be shown around a scene change.
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/FrameDrawList.h"
#include "platform/controls/PlatformControls.h"

namespace {

using namespace std::chrono_literals;

constexpr float kDt = 1.0f / 60;

// What a frame draws, to tell two frames apart.
std::vector<const engine::Bitmap*> Pictures(const engine::FrameDrawList& list) {
    std::vector<const engine::Bitmap*> out;
    for (const engine::DrawCommand& c : list.Commands()) out.push_back(c.texture.get());
    return out;
}

// A first start on Home in its own data folder, gone with it.
struct HomeSession {
    explicit HomeSession(bool paced, std::chrono::microseconds work) {
        options.headless = true;
        options.seed = 7;
        options.scene = "Home";
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("wobble-hold-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(options.dataDir);
        game = std::make_unique<app::GameSession>(options);
        started = game->Start();
        engine::SceneManager::SetFramesPaced(paced);
        game->SetGlyphWorkPerFrame(work);
    }
    ~HomeSession() {
        if (started) game->Quit();
        // As the app does: the scenes go while what they use is still alive.
        engine::World::Reset();
        game.reset();
        std::filesystem::remove_all(options.dataDir);
    }

    // A second on Home (its consent form answered: it holds the game clock),
    // then the build scene asked for inside a frame, as its button does; back
    // once it came in at the end of a frame, before that frame is recorded.
    // The pictures of Home's last frame.
    std::vector<const engine::Bitmap*> EnterBuildScene() {
        auto controls = platform::PlatformControls::Running();
        for (int i = 0; i < 60; ++i) {
            game->Step(kDt);
            game->BuildFrame();
            EXPECT_FALSE(game->frameHeld());
            if (controls && controls->ConsentFormShowing()) controls->ConsentAnswer(true);
        }
        auto& world = engine::World::Get();
        const int ask =
            world.AddHook(engine::FramePhase::Input, [] { engine::SceneManager::LoadScene("MixMonsterNormal"); });
        std::vector<const engine::Bitmap*> home = Pictures(game->BuildFrame());
        for (int i = 0; i < 120; ++i) {
            game->Step(kDt);
            world.RemoveHook(ask);
            if (engine::SceneManager::ActiveSceneName() == "MixMonsterNormal") break;
            home = Pictures(game->BuildFrame());
        }
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MixMonsterNormal");
        return home;
    }

    app::Options options;
    std::unique_ptr<app::GameSession> game;
    bool started = false;
};

struct HoldCase {
    const char* name;
    bool paced;                      // frames at the display's pace, as the window's
    std::chrono::microseconds work;  // glyph making a held frame may spend
    bool held;                       // the old scene's last frame is given again
};

class SceneChangeFrames : public ::testing::TestWithParam<HoldCase> {};

// In the window the build scene's first frame comes once its labels' glyphs
// are made (the old frame shown meanwhile, for a bounded number of frames)
// and then makes none; headless, and when the glyphs are made within the
// frame, the new scene shows at once.
TEST_P(SceneChangeFrames, TheNewSceneShowsWithItsGlyphsMade) {
    const HoldCase c = GetParam();
    HomeSession s(c.paced, c.work);
    ASSERT_TRUE(s.started);
    app::GameSession& game = *s.game;
    const std::vector<const engine::Bitmap*> home = s.EnterBuildScene();
    int held = 0;
    for (bool first = true;; first = false) {
        if (!first) game.Step(kDt);
        const size_t before = game.textCache().Renders();
        const engine::FrameDrawList& frame = game.BuildFrame();
        if (!game.frameHeld()) {
            EXPECT_NE(Pictures(frame), home);
            // Made while the old frame showed (at the bound, the rest is made as usual).
            if (held > 0 && held < app::GameSession::kMostHeldFrames) {
                EXPECT_EQ(game.textCache().Renders(), before) << "the first frame shown made glyphs";
            }
            break;
        }
        ++held;
        EXPECT_EQ(Pictures(frame), home) << "a held frame shows the last one again";
        ASSERT_LE(held, app::GameSession::kMostHeldFrames);
    }
    EXPECT_EQ(held > 0, c.held);
    if (c.work == 0us && c.held) {
        EXPECT_EQ(held, app::GameSession::kMostHeldFrames);
    }
    if (held > 0 && held < app::GameSession::kMostHeldFrames) {
        // What was shown had every glyph its scene, started, goes on showing.
        game.Step(kDt);
        const size_t before = game.textCache().Renders();
        game.BuildFrame();
        EXPECT_FALSE(game.frameHeld());
        EXPECT_EQ(game.textCache().Renders(), before);
    }
}

// A held frame makes one label at least: with no time for more, the build
// scene's labels would take more frames than a hold lasts, and it ends on
// its bound, the rest made as the frame is recorded.
const HoldCase kHolds[] = {
    {"Headless", false, 0us, false},
    {"WindowWithNoTimeForGlyphs", true, 0us, true},
    {"WindowAllInOneFrame", true, 10s, false},
};

INSTANTIATE_TEST_SUITE_P(Frames, SceneChangeFrames, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });

// A screenshot taken while a frame is held shows the scene that came in,
// and the frames after it are the new scene's too, whichever way it is taken.
TEST(HeldFrames, AScreenshotDuringAHoldShowsTheNewScene) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("wobble-hold-" + std::to_string(::getpid()) + ".png")).string();
    for (bool toFile : {false, true}) {
        HomeSession s(true, 0us);
        ASSERT_TRUE(s.started);
        app::GameSession& game = *s.game;
        const std::vector<const engine::Bitmap*> home = s.EnterBuildScene();
        game.BuildFrame();
        ASSERT_TRUE(game.frameHeld());
        if (toFile) {
            EXPECT_TRUE(game.WriteScreenshot(file));
        } else {
            game.RenderFrame();
        }
        EXPECT_FALSE(game.frameHeld()) << (toFile ? "written" : "rendered");
        EXPECT_NE(Pictures(game.BuildFrame()), home);
        EXPECT_FALSE(game.frameHeld());
    }
    std::filesystem::remove(file);
}

}  // namespace
