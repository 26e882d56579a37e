/*
 * Runs a started game in an SDL window with sound. Each turn of the free-play loop pumps window
 * events into the engine's input, steps the game, builds a frame and presents it; with a script,
 * the runner drives the game and its afterFrame callback does the pumping, building and
 * presenting. Sound takes another path: SDL calls FeedAudio on its own thread to pull samples from
 * the shared mixer, on which a hook calls Publish at the end of each frame.
 */
#include "app/Desktop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/SdlDrawBackend.h"
#include "app/script/ScriptRunner.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Screen.h"
#include "engine/ui/input/Input.h"

namespace app {

namespace {

// Runs on SDL's audio thread. `len` is in bytes while Render takes frames of one float per
// channel: with two channels, 8192 bytes would be 1024 frames.
void FeedAudio(void*, Uint8* stream, int len) {
    engine::Mixer::Shared()->Render(reinterpret_cast<float*>(stream),
                                    len / static_cast<int>(sizeof(float) * engine::Mixer::kChannels));
}

SDL_AudioDeviceID OpenAudioDevice() {
    // Started apart from video, so a machine without sound still gets its window; the 0 returned
    // on failure tells the caller to go on without a device.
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
    // Allowing no changes makes SDL convert to the hardware's format itself, so FeedAudio can
    // count on the rate, channels and floats asked for, and `have` needs no look. The device opens
    // paused.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!dev) engine::Log::Warning(std::string("No audio device: ") + SDL_GetError());
    return dev;
}

// Owns the SDL window, its renderer and the draw backend. Open must have succeeded before Pump or
// Present, which use the backend unchecked.
class Window {
public:
    Window(ServiceOverlay& overlay, int width, int height)
        : pointer_(overlay), width_(width > 0 ? width : 540), height_(height > 0 ? height : 960) {}
    // Told when the player leaves the window (true) and comes back.
    std::function<void(bool away)> onAway;
    bool Open() {
        win_ = SDL_CreateWindow("wobble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!win_) return false;
        ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED);
        if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
        if (!ren_) return false;
        backend_ = std::make_unique<SdlDrawBackend>(ren_);
        SyncSize();
        return true;
    }
    ~Window() {
        backend_.reset();  // its textures go before the renderer
        if (ren_) SDL_DestroyRenderer(ren_);
        if (win_) SDL_DestroyWindow(win_);
    }

    // Reads the window's events into the engine's input; false on quit.
    bool Pump() {
        SDL_Event e;
        bool running = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            SyncSize();
                            backend_->Invalidate();
                            break;
                        // The window's pixels may be gone: the next frame is drawn whole.
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SHOWN: backend_->Invalidate(); break;
                        // Leaving the window is leaving the app, as on a phone.
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                        case SDL_WINDOWEVENT_MINIMIZED:
                        case SDL_WINDOWEVENT_HIDDEN:
                            // One departure can send several of these events;
                            // GameSession::SetInBackground ignores a repeat, so each may simply
                            // report. With a script, onAway stays empty.
                            if (onAway) onAway(true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            backend_->Invalidate();
                            if (onAway) onAway(false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            if (onAway) onAway(false);
                            break;
                        default: break;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) pointer_.Down(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEMOTION: pointer_.Move(ToScreen(e.motion.x, e.motion.y)); break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) pointer_.Up(ToScreen(e.button.x, e.button.y));
                    break;
                case SDL_MOUSEWHEEL: engine::InputFeed::AddWheel(static_cast<float>(e.wheel.y)); break;
                // dDist is a fraction of the touch surface, so it is scaled up: a spread of 0.05
                // becomes 1.0, one wheel notch.
                case SDL_MULTIGESTURE:
                    // Two fingers spreading or closing: the same as the wheel.
                    engine::InputFeed::AddWheel(e.mgesture.dDist * 20.0f);
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                        engine::InputFeed::SetBackPressed();
                    break;
                default: break;
            }
        }
        return running;
    }

    // `held`: the frame is the last scene's, given again while the new one is made.
    void Present(const engine::FrameDrawList& frame, bool held) {
        backend_->Draw(frame);
        SDL_RenderPresent(ren_);
        pointer_.SetScreenHeld(held);
    }

private:
    void SyncSize() {
        int w = 0, h = 0;
        // The renderer's output is in pixels, the window's size in the units mouse events use; on
        // a high-DPI display they differ, so both are kept for ToScreen.
        SDL_GetRendererOutputSize(ren_, &w, &h);
        SDL_GetWindowSize(win_, &winW_, &winH_);
        outW_ = w;
        outH_ = h;
        engine::Screen::SetSize(w, h);
    }
    // Scales mouse units to pixels and flips y, which SDL counts from the top, into a height from
    // the bottom. With a 540 x 960 window and 1080 x 1920 output, (100, 200) scales to (200, 400)
    // and returns (200, 1520). A window size of zero skips the scaling, avoiding a division by
    // zero.
    engine::Vec2 ToScreen(int x, int y) const {
        float px = winW_ > 0 ? x * float(outW_) / float(winW_) : float(x);
        float py = winH_ > 0 ? y * float(outH_) / float(winH_) : float(y);
        return {px, float(outH_) - py};
    }

    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    std::unique_ptr<SdlDrawBackend> backend_;
    int winW_ = 0, winH_ = 0, outW_ = 0, outH_ = 0;
    PointerGate pointer_;
    int width_, height_;
};

}  // namespace

// The game must have been started: overlay() dereferences an object that GameSession::Start makes.
// Returns 1 when no window opens or the script fails, else 0.
int RunDesktop(GameSession& game) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wobble: cannot open a window (%s); try --headless\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    {
        Window window(game.overlay(), game.options().windowWidth, game.options().windowHeight);
        if (!window.Open()) {
            std::fprintf(stderr, "wobble: cannot open a window (%s); try --headless\n", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        engine::World& w = engine::World::Get();
        SDL_AudioDeviceID audio = OpenAudioDevice();
        if (audio) {
            // Fence and hook are in place before the device is unpaused, so the mixer is set up by
            // the time FeedAudio first runs.
            engine::Mixer::Shared()->SetFrameFence(true);
            w.AddHook(engine::FramePhase::EndOfFrame, [] { engine::Mixer::Shared()->Publish(); });
            SDL_PauseAudioDevice(audio, 0);
        } else {
            // No device pulls samples here, so the frame's own time moves the mixer on instead.
            w.AddHook(engine::FramePhase::EndOfFrame,
                      [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
        }
        const Options& o = game.options();
        if (!o.script.empty()) {
            // The script drives; the window shows every frame.
            std::ifstream in(o.script);
            std::stringstream text;
            text << in.rdbuf();
            ScriptRunner runner(game, 1.0f / 60.0f);
            runner.afterFrame = [&] {
                window.Pump();
                const engine::FrameDrawList& frame = game.BuildFrame();
                window.Present(frame, game.frameHeld());
            };
            std::string error;
            if (!in || !runner.Load(text.str(), error) || !runner.RunAll(error)) {
                std::fprintf(stderr, "wobble: %s: %s\n", o.script.c_str(), in ? error.c_str() : "cannot read");
                rc = 1;
            }
        } else {
            // A script says itself when the app is left; only free play
            // follows the window's focus.
            window.onAway = [&game](bool away) { game.SetInBackground(away); };
            Uint64 last = SDL_GetPerformanceCounter();
            const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
            long long frames = 0;
            while (window.Pump()) {
                Uint64 now = SDL_GetPerformanceCounter();
                float dt = static_cast<float>((now - last) / freq);
                last = now;
                if (dt > 0.1f) dt = 0.1f;  // a stall must not fast-forward the game
                game.Step(dt);
                const engine::FrameDrawList& frame = game.BuildFrame();
                window.Present(frame, game.frameHeld());
                if (o.frames >= 0 && ++frames >= o.frames) break;
                if (game.quitRequested()) break;
                // Keep to the frame rate the game asked for (60 by default).
                Uint64 spent = SDL_GetPerformanceCounter() - now;
                // The renderer is made without vsync, so this wait sets the pace. A frame that
                // took 6 ms leaves about 10.7 ms, cut to a 10 ms delay; with 1 ms or less left
                // there is no wait. The next dt runs from `now`, so it includes the sleep.
                double left = 1.0 / 60.0 - spent / freq;
                if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
            }
        }
        if (audio) SDL_CloseAudioDevice(audio);
    }
    // The block above has ended, so the renderer and window were destroyed while SDL was still up.
    SDL_Quit();
    return rc;
}

}  // namespace app
