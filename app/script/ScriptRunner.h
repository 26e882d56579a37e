// Runs a play script against a live game session: input goes in through the
// engine's input feed, frames advance at a fixed step, and every expectation
// is checked on the spot. The first failure ends the run with a message that
// names the script line. The verbs themselves live in ScriptVerbs.cpp and
// drive the session through the public calls below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/PointerGate.h"
#include "app/script/PlayScript.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace app {

class GameSession;

class ScriptRunner {
public:
    ScriptRunner(GameSession& game, float step);
    bool Load(const std::string& text, std::string& error);
    bool RunAll(std::string& error);
    int commandCount() const { return static_cast<int>(commands_.size()); }
    // --frames N ran out: the rest of the script is not played.
    bool cut() const { return frameLimit_ >= 0 && framesRun_ >= frameLimit_; }
    long long framesRun() const { return framesRun_; }
    // Called after every frame (the window presents there).
    std::function<void()> afterFrame;

    // What the verbs drive.
    GameSession& game() { return game_; }
    float step() const { return step_; }
    const engine::LogCapture& log() const { return log_; }
    void Frames(int n);
    // Whole frames covering `seconds` of real time.
    int FramesFor(double seconds) const;
    // Where a screenshot, dump or recording named by the script is written: a
    // relative name lands in --out-dir (or the temporary folder), so runs side
    // by side never write over each other's files.
    std::string OutputPath(const std::string& name) const;
    // The screen point a touch on the object's centre lands on.
    bool PointOf(const std::string& path, engine::Vec2& screen, std::string& error);
    // Press, keep still for `seconds` (at least one frame), release.
    void Hold(engine::Vec2 at, double seconds);
    // Press at `from`, keep still for `holdFirst` seconds, move to `to` over
    // `seconds`, release.
    void Glide(engine::Vec2 from, engine::Vec2 to, float seconds, double holdFirst = 0);

private:
    GameSession& game_;
    float step_;
    std::vector<ScriptCommand> commands_;
    engine::LogCapture log_;
    PointerGate pointer_;
    long long frameLimit_;  // negative: no limit
    long long framesRun_ = 0;
};

}  // namespace app
