#include "app/Runner.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavCapture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineHooks.h"
#include "content/art/Art.h"

namespace app {

namespace {
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr const char* kFirstScene = "Loading";

void RegisterScenes() {
    // Until the game's scenes exist, the first scene is empty.
    if (!engine::SceneManager::Exists(kFirstScene)) engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {});
}

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "wobble: cannot create data folder '%s': %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    engine::Application::SetDataPath(dir);
    return true;
}

void Quit() {
    engine::World& w = engine::World::Get();
    w.ApplicationQuit();
}

int RunHeadless(const Options& o) {
    engine::World& w = engine::World::Get();
    // No device: the mixer follows the real-time clock of the frame loop.
    w.AddHook(engine::FramePhase::EndOfFrame,
              [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
    long long limit = o.frames < 0 ? -1 : o.frames;
    for (long long f = 0; limit < 0 || f < limit; ++f) {
        w.Step(kFixedStep);
        if (engine::Application::isQuitRequested()) break;
    }
    Quit();
    return 0;
}

void FeedAudio(void*, Uint8* stream, int len) {
    engine::Mixer::Shared()->Render(reinterpret_cast<float*>(stream),
                                    len / static_cast<int>(sizeof(float) * engine::Mixer::kChannels));
}

SDL_AudioDeviceID OpenAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio device: ") + SDL_GetError());
        return 0;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = engine::Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = engine::Mixer::kChannels;
    want.samples = 1024;
    want.callback = FeedAudio;
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) engine::Log::Warning(std::string("No audio device: ") + SDL_GetError());
    return dev;
}

int RunDesktop(const Options& o) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wobble: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("wobble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                       SDL_WINDOW_RESIZABLE);
    SDL_Renderer* ren = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (win && !ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!win || !ren) {
        std::fprintf(stderr, "wobble: cannot open a window (%s); try --headless\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    engine::World& w = engine::World::Get();
    SDL_AudioDeviceID audio = OpenAudioDevice();
    if (audio) {
        engine::Mixer::Shared()->SetFrameFence(true);
        w.AddHook(engine::FramePhase::EndOfFrame, [] { engine::Mixer::Shared()->Publish(); });
        SDL_PauseAudioDevice(audio, 0);
    } else {
        // Without a sound card the game still runs; the mixer follows the clock.
        w.AddHook(engine::FramePhase::EndOfFrame,
                  [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
    }
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall must not fast-forward the game
        w.Step(dt);
        SDL_SetRenderDrawColor(ren, 0x1E, 0x1B, 0x3A, 0xFF);
        SDL_RenderClear(ren);
        SDL_RenderPresent(ren);
        SDL_Delay(1);
        if (o.frames >= 0 && ++frames >= o.frames) running = false;
        if (engine::Application::isQuitRequested()) running = false;
    }
    Quit();
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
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
    if (!PrepareDataDir(o.dataDir)) return 1;
    RegisterScenes();
    const std::string first = o.scene.empty() ? kFirstScene : o.scene;
    if (!engine::SceneManager::Exists(first)) {
        std::fprintf(stderr, "wobble: no scene named '%s'\n", first.c_str());
        return 2;
    }
    engine::InstallEngineHooks();
    engine::WavCapture capture;
    if (!o.audioOut.empty() && !capture.Start(engine::Mixer::Shared(), o.audioOut)) {
        std::fprintf(stderr, "wobble: cannot write '%s'\n", o.audioOut.c_str());
        return 1;
    }
    engine::SceneManager::LoadScene(first);
    int rc = o.headless ? RunHeadless(o) : RunDesktop(o);
    if (capture.active() && !capture.Stop()) rc = rc ? rc : 1;
    return rc;
}

}  // namespace app
