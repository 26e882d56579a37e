// One run of the game, whatever drives it (window, headless loop, play
// script): start-up of the store, the services and the content, the frame
// step, screenshots and the orderly quit.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/AppPauseState.h"
#include "app/Options.h"
#include "app/ServiceOverlay.h"
#include "engine/gfx/Canvas.h"
#include "engine/render/FrameRenderer.h"

namespace app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // False (with a message on stderr) when the run cannot start.
    bool Start();
    // One frame of `dt` real seconds.
    void Step(float dt);
    // The quit path: every component hears of it, then the store is flushed.
    void Quit();
    // Records the current frame (game and services' overlay) at the screen's size.
    // Just after a scene change in the window, while glyphs its labels need
    // are still being made (a few milliseconds of them a frame), the last
    // frame is given again instead, kMostHeldFrames times at most.
    const engine::FrameDrawList& BuildFrame();
    static constexpr int kMostHeldFrames = 8;
    // True when the latest BuildFrame gave the last frame again.
    bool frameHeld() const { return frameHeld_; }
    // How long a held frame spends making glyphs (it makes one label at least).
    void SetGlyphWorkPerFrame(std::chrono::microseconds work) { glyphWork_ = work; }
    // The recorded frame drawn in software (screenshots, headless runs).
    engine::Canvas& RenderFrame();
    bool WriteScreenshot(const std::string& path);
    const Options& options() const { return options_; }
    bool quitRequested() const;
    // True when the saved game could not be written at some point of the run.
    bool saveFailed() const;
    static constexpr const char* kCannotSaveToast = "Cannot save your progress: the storage is full or read-only";
    // The services' overlay (ads, consent form, toasts) over the game.
    ServiceOverlay& overlay() { return *overlay_; }
    // The labels' laid-out runs and glyph pages of the recorded frames.
    const engine::TextCache& textCache() const { return renderer_->textCache(); }
    // The player leaves the app (minimises or leaves the window, a script's
    // `pause`) or comes back: the game hears a pause and a resume, as on a
    // phone. False when it is already in that state.
    bool SetInBackground(bool away);
    bool inBackground() const { return pause_.inBackground(); }

private:
    Options options_;
    std::unique_ptr<engine::FrameRenderer> renderer_;
    engine::FrameDrawList list_;
    std::unique_ptr<engine::Canvas> frame_;
    // A scene's first frame would make every glyph its labels show (a new
    // scene's few hundred take longer than a frame): in the window they are
    // made across the frames after the change, the old scene still showing.
    bool MakeGlyphsOfNewScene(int width, int height);
    void EndHold();
    engine::FrameDrawList spare_;  // the frame being tried while one is held
    std::vector<engine::TextCache::Label> missing_;
    bool holding_ = false;  // a scene came in and its first frame is not shown yet
    int heldFrames_ = 0;    // frames the last one was shown again since
    std::chrono::microseconds glyphWork_{5000};
    int sceneHook_ = 0;
    bool frameHeld_ = false;
    std::unique_ptr<ServiceOverlay> overlay_;
    AppPauseState pause_;
    bool started_ = false;
    bool quit_ = false;
};

}  // namespace app
