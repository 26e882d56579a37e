// bench-links: wobble_app
// Start-up costs measured in fresh processes, as a player meets them: the
// benchmark starts itself again as a child for every iteration (no warm
// caches, no pictures or sounds left from an earlier run), once with the
// build's baked content and once making everything at run time.
//   BM_ColdStartProcess: spawn to the first built frame of "Home".
//   BM_EnterBuildScene:  the longest frame of going from Home (shown for a
//                        second, its consent form answered) into the build
//                        scene, asked inside a frame as its button does
//                        (counter longest_frame_ms).
//   BM_FirstDanceChange: the longest frame of reaching the dance step and
//                        picking the first dance, picked inside a frame
//                        (counter longest_frame_ms).
//   BM_StepChanges:      the longest frame after tapping "next" in the
//                        build scene, each step looked at for 3 seconds
//                        first, from Home through its button (counter
//                        longest_frame_ms).
//   BM_EnterScene/<scene>: the longest frame of going into Party, Story or
//                        Mixbeat from Home, or into Battle from Mixbeat with
//                        the stage full, the way their buttons go (counter
//                        longest_frame_ms).
// WOBBLE_FRAME_LOG=FILE adds every timed frame of the children to FILE.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/builder/ItemIcon.h"
#include "game/core/SceneFlow.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "platform/controls/PlatformControls.h"
#include "game/builder/ScreenInGame.h"

extern char** environ;

namespace {

constexpr float kDt = 1.0f / 60;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// --- the child: one start, one figure on stdout, no tear-down -----------------

app::Options ChildOptions(const std::string& dir, const std::string& scene, bool baked) {
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.scene = scene;
    o.seed = 7;
    o.baked = baked;
    return o;
}

// WOBBLE_FRAME_LOG=FILE: the child writes every frame it times to FILE, one
// line each (frame number, active scene, milliseconds, its start on the
// monotonic clock in seconds, as `perf record -k CLOCK_MONOTONIC` stamps
// samples), to find which frame of an entry is the long one and profile it.
std::FILE* FrameLog() {
    static std::FILE* log = [] {
        const char* path = std::getenv("WOBBLE_FRAME_LOG");
        std::FILE* f = path && *path ? std::fopen(path, "a") : nullptr;
        if (f) std::setvbuf(f, nullptr, _IOLBF, 0);
        return f;
    }();
    return log;
}

// One frame as the window has it: the step, then the frame's draw list.
double Frame(app::GameSession& s) {
    static int frame = 0;
    const auto t0 = Clock::now();
    s.Step(kDt);
    benchmark::DoNotOptimize(s.BuildFrame());
    const double ms = Ms(Clock::now() - t0);
    if (std::FILE* log = FrameLog())
        std::fprintf(log, "%d %s %.3f %.6f\n", frame, engine::SceneManager::ActiveSceneName().c_str(), ms, std::chrono::duration<double>(t0.time_since_epoch()).count());
    ++frame;
    return ms;
}

// Frames at the window's 60 a second: work handed to other threads gets the
// time it has on a device between frames (and a scene change waits for it
// as the window's does).
double LongestOf(app::GameSession& s, int frames) {
    double longest = 0;
    const auto start = Clock::now();
    for (int i = 1; i <= frames; ++i) {
        longest = std::max(longest, Frame(s));
        std::this_thread::sleep_until(start + i * std::chrono::microseconds(16667));
    }
    return longest;
}

// Frames at 60 a second, untimed; a first start's consent form answered.
void PacedFrames(app::GameSession& s, int frames, bool answerConsent) {
    auto controls = platform::PlatformControls::Running();
    const auto start = Clock::now();
    for (int i = 1; i <= frames; ++i) {
        Frame(s);
        if (answerConsent && controls && controls->ConsentFormShowing()) controls->ConsentAnswer(true);
        std::this_thread::sleep_until(start + i * std::chrono::microseconds(16667));
    }
}

// Runs `ask` once inside the next frame, at its input, as a tap's handler
// runs: whatever it sets going is timed with the frames it lands in.
void AskInNextFrame(std::function<void()> ask) {
    auto& world = engine::World::Get();
    auto hook = std::make_shared<int>(0);
    *hook = world.AddHook(engine::FramePhase::Input, [ask = std::move(ask), hook, &world] {
        ask();
        world.RemoveHook(*hook);
    });
}

int Child(const std::string& what, const std::string& dir, bool baked) {
    double figure = 0;
    if (what == "home") {
        app::GameSession s(ChildOptions(dir, "Home", baked));
        if (!s.Start()) return 1;
        Frame(s);
    } else if (what == "enter") {
        app::GameSession s(ChildOptions(dir, "Home", baked));
        if (!s.Start()) return 1;
        engine::SceneManager::SetFramesPaced(true);  // as the window's frames are
        // A second on Home at 60 frames a second, as a player looks before
        // tapping; the first start's consent form is answered (it holds the
        // game clock, and the build scene would never show its screen).
        PacedFrames(s, 60, /*answerConsent=*/true);
        AskInNextFrame([] { engine::SceneManager::LoadScene("MixMonsterNormal"); });
        figure = LongestOf(s, 90);
        if (engine::SceneManager::ActiveSceneName() != "MixMonsterNormal") return 1;
    } else if (what == "steps") {
        app::GameSession s(ChildOptions(dir, "Home", baked));
        if (!s.Start()) return 1;
        engine::SceneManager::SetFramesPaced(true);
        PacedFrames(s, 60, /*answerConsent=*/true);
        AskInNextFrame([] { engine::SceneManager::LoadScene("MixMonsterNormal"); });
        PacedFrames(s, 120, false);
        auto* screen = engine::FindObjectOfType<ScreenInGame>(true);
        if (!screen || engine::SceneManager::ActiveSceneName() != "MixMonsterNormal") return 1;
        // A player looks at each picker for a few seconds (an idle sweep
        // runs meanwhile), picks, and taps "next": the longest frame of
        // the half second after each tap.
        for (int p : {2, 3, 4, 1, 3}) {
            PacedFrames(s, 200, false);
            screen->CurrentStep()->itemIcons.at(p)->OnButtonSelectClick();
            PacedFrames(s, 40, false);
            AskInNextFrame([screen] { screen->OnButtonNextClick(); });
            figure = std::max(figure, LongestOf(s, 30));
        }
    } else if (what == "dance") {
        app::GameSession s(ChildOptions(dir, "MixMonsterNormal", baked));
        if (!s.Start()) return 1;
        for (int i = 0; i < 90; ++i) Frame(s);
        auto* screen = engine::FindObjectOfType<ScreenInGame>(true);
        if (!screen) return 1;
        for (int p : {2, 3, 4, 1, 3}) {
            screen->CurrentStep()->itemIcons.at(p)->OnButtonSelectClick();
            for (int i = 0; i < 30; ++i) Frame(s);
            screen->OnButtonNextClick();
            for (int i = 0; i < 60; ++i) Frame(s);
        }
        AskInNextFrame([screen] { screen->CurrentStep()->itemIcons.at(2)->OnButtonSelectClick(); });
        figure = LongestOf(s, 30);
    } else if (what == "Party" || what == "Story" || what == "Mixbeat" || what == "Battle") {
        // Battle is entered from the beat-mixing stage, the others from Home.
        app::GameSession s(ChildOptions(dir, what == "Battle" ? "Mixbeat" : "Home", baked));
        if (!s.Start()) return 1;
        engine::SceneManager::SetFramesPaced(true);  // as the window's frames are
        // A first start asks for consent, and holds the game clock until it is given.
        PacedFrames(s, 60, /*answerConsent=*/true);
        // The battle button asks for seven monsters on the stage: the player's own, taken in turn.
        if (what == "Battle") {
            const DataManager* store = DataManager::Current();
            const DataUser* user = store ? store->GetData<DataUser>() : nullptr;
            if (!user || !user->DataSave() || user->DataSave()->ListCharacterParty.empty()) return 1;
            const auto& own = user->DataSave()->ListCharacterParty;
            UserData::PlayerBattleCharacters.clear();
            for (size_t i = 0; i < 7; ++i) UserData::PlayerBattleCharacters.push_back(*own[i % own.size()].characterData);
        }
        bool asked = false;
        AskInNextFrame([&] {
            asked = what == "Mixbeat" ? SceneFlow::LoadThroughLoadingScreen(what) : SceneFlow::LoadNow(what);
        });
        // The loading screen's bar and the scene's first seconds.
        figure = LongestOf(s, 300);
        if (!asked || engine::SceneManager::ActiveSceneName() != what) return 1;
    } else {
        return 2;
    }
    std::printf("%.4f\n", figure);
    std::fflush(stdout);
    if (std::FILE* log = FrameLog()) std::fclose(log);
    std::_Exit(0);  // the start is measured, not the tear-down
}

// --- the parent -------------------------------------------------------------

// Runs this program as a child; its figure from stdout, or a negative value.
double Spawn(const std::string& what, bool baked, const std::string& dir) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string mode = baked ? "baked" : "generated";
    char* argv[] = {self.data(), const_cast<char*>("--child"), const_cast<char*>(what.c_str()), mode.data(),
                    const_cast<char*>(dir.c_str()), nullptr};
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return -1;
    }
    char buf[64] = {};
    size_t got = 0;
    for (ssize_t n; got < sizeof buf - 1 && (n = ::read(out[0], buf + got, sizeof buf - 1 - got)) > 0;) got += size_t(n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got == 0) return -1;
    return std::atof(buf);
}

void Run(benchmark::State& state, const char* what) {
    const bool baked = state.range(0) == 1;
    const std::string dir = (std::filesystem::temp_directory_path() / "wobble_bench_fresh_process").string();
    double longest = 0, sum = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);  // a first start every time
        state.ResumeTiming();
        const double figure = Spawn(what, baked, dir);
        if (figure < 0) {
            state.SkipWithError("the child run failed");
            break;
        }
        longest = std::max(longest, figure);
        sum += figure;
        ++n;
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(baked ? "baked content" : "made at run time");
    if (std::string(what) != "home" && n) {
        state.counters["longest_frame_ms"] = longest;
        state.counters["mean_longest_frame_ms"] = sum / n;
    }
}

void BM_ColdStartProcess(benchmark::State& s) { Run(s, "home"); }
void BM_EnterBuildScene(benchmark::State& s) { Run(s, "enter"); }
void BM_FirstDanceChange(benchmark::State& s) { Run(s, "dance"); }
void BM_StepChanges(benchmark::State& s) { Run(s, "steps"); }
void BM_EnterScene(benchmark::State& s, const char* scene) { Run(s, scene); }

}  // namespace

// Arg 1: baked content, 0: made at run time.
BENCHMARK(BM_ColdStartProcess)->ArgName("baked")->Arg(1)->Arg(0)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterBuildScene)->ArgName("baked")->Arg(1)->Arg(0)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDanceChange)->ArgName("baked")->Arg(1)->Arg(0)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepChanges)->ArgName("baked")->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterScene, Party, "Party")->ArgName("baked")->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterScene, Story, "Story")->ArgName("baked")->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterScene, Mixbeat, "Mixbeat")->ArgName("baked")->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EnterScene, Battle, "Battle")->ArgName("baked")->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return Child(argv[2], argv[4], std::strcmp(argv[3], "baked") == 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
