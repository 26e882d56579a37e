/*
 * Turns the options into one run of the program and its exit code. Dumping pictures returns
 * without a game, and a bad script, output folder or audio file ends the run before a session
 * exists. One driver then steps the session: monkey, headless script, plain headless loop or
 * desktop. The closing steps run in a fixed order, and each changes the code only while it is
 * still 0.
 */
#include "app/Runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Desktop.h"
#include "app/GameSession.h"
#include "app/monkey/Monkey.h"
#include "app/script/ScriptRunner.h"
#include "content/art/Art.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;

void AdvanceAudioWithClock() {
    // Each call adds another hook, so a run takes only one branch that calls this; two hooks would
    // advance the mixer twice a frame.
    engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                 [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
}

int RunHeadless(GameSession& game) {
    AdvanceAudioWithClock();  // no device: the mixer follows the frame clock
    long long limit = game.options().frames;
    // A negative limit runs until the game asks to quit, and 0 steps nothing; 120 frames make two
    // seconds of game time.
    for (long long f = 0; limit < 0 || f < limit; ++f) {
        game.Step(kFixedStep);
        if (game.quitRequested()) break;
    }
    return 0;
}

// The script's text, read before the game starts so a bad name leaves the
// data folder untouched.
bool ReadScript(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // An empty file still counts as read: only a real read error sets bad on the input stream.
    return !in.bad();
}

bool MakeOutDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself decides, not the call above, so one that already exists passes and a plain
    // file of that name fails.
    return std::filesystem::is_directory(dir, ec);
}

int RunScript(GameSession& game, const std::string& text) {
    if (game.options().headless) AdvanceAudioWithClock();
    ScriptRunner runner(game, kFixedStep);
    std::string error;
    if (!runner.Load(text, error)) {
        std::fprintf(stderr, "wobble: %s: %s\n", game.options().script.c_str(), error.c_str());
        return 1;
    }
    if (!runner.RunAll(error)) {
        std::fprintf(stderr, "wobble: %s: %s\n", game.options().script.c_str(), error.c_str());
        return 1;
    }
    // A cut script also returns 0; only the message differs.
    if (runner.cut()) std::printf("script cut after %lld frames\n", runner.framesRun());
    else std::printf("script passed: %d commands\n", runner.commandCount());
    return 0;
}
}  // namespace

int Run(const Options& o) {
    if (!o.dumpArt.empty()) {
        int n = content::DumpArt(o.dumpArt);
        if (n < 0) {
            std::fprintf(stderr, "wobble: cannot write pictures to '%s'\n", o.dumpArt.c_str());
            return 1;
        }
        std::printf("wrote %d pictures to %s\n", n, o.dumpArt.c_str());
        return 0;
    }
    std::string scriptText;
    if (!o.script.empty() && !ReadScript(o.script, scriptText)) {
        std::fprintf(stderr, "wobble: cannot read script '%s' (not a readable file)\n", o.script.c_str());
        return 1;
    }
    if (!o.outDir.empty() && !MakeOutDir(o.outDir)) {
        std::fprintf(stderr, "wobble: cannot make the output folder '%s'\n", o.outDir.c_str());
        return 1;
    }
    engine::WavCapture capture;
    // Capture starts before the session, so sound made during start-up is recorded too.
    if (!o.audioOut.empty() && !capture.Start(engine::Mixer::Shared(), o.audioOut)) {
        std::fprintf(stderr, "wobble: cannot write '%s'\n", o.audioOut.c_str());
        return 1;
    }
    GameSession game(o);
    if (!game.Start()) return 1;
    int rc;
    std::unique_ptr<Monkey> monkey;
    // Zero also selects the monkey, which wins over a script or plain headless run.
    if (o.monkey >= 0) {
        AdvanceAudioWithClock();
        monkey = std::make_unique<Monkey>(game, kFixedStep);
        rc = monkey->Play() ? 0 : 1;
    } else if (!o.script.empty() && o.headless)
        rc = RunScript(game, scriptText);
    else if (o.headless)
        rc = RunHeadless(game);
    else
        rc = RunDesktop(game);
    if (rc == 0 && !o.screenshot.empty() && !game.WriteScreenshot(o.screenshot)) rc = 1;
    game.Quit();
    // The saved game is checked as the next start would find it.
    if (monkey && rc == 0) rc = monkey->Finish();
    // Headless runs are checked by tools: progress that could not be kept
    // is a failed run.
    if (rc == 0 && o.headless && game.saveFailed()) {
        std::fprintf(stderr, "wobble: the saved game could not be written to '%s'\n", o.dataDir.c_str());
        rc = 1;
    }
    // Tear the scenes down while everything they use is still alive.
    engine::World::Reset();
    // Stop stands before the test of rc, so an active capture is stopped even after a failed run.
    if (capture.active() && !capture.Stop() && rc == 0) rc = 1;
    return rc;
}

}  // namespace app
