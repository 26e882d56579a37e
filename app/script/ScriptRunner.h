// Runs a play script against a live game session: input goes in through the
// engine's input feed, frames advance at a fixed step, and every expectation
// is checked on the spot. The first failure ends the run with a message that
// names the script line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script/PlayScript.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace app {

class GameSession;

class ScriptRunner {
public:
    ScriptRunner(GameSession& game, float step);
    bool Load(const std::string& text, std::string& error);
    bool RunAll(std::string& error);
    int commandCount() const { return static_cast<int>(commands_.size()); }
    // Called after every frame (the window presents there).
    std::function<void()> afterFrame;

private:
    bool Run(const ScriptCommand& c, std::string& error);
    void Frames(int n);
    bool Resolve(const std::string& path, engine::Object*& out, std::string& error);
    bool PointOf(const std::string& path, engine::Vec2& screen, std::string& error);
    void Press(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Release(engine::Vec2 at);
    void Glide(engine::Vec2 from, engine::Vec2 to, float seconds);

    GameSession& game_;
    float step_;
    std::vector<ScriptCommand> commands_;
    engine::LogCapture log_;
};

}  // namespace app
