/*
 * Plays a parsed script against the game session, one command after another on the calling thread.
 * RunAll looks up each verb and calls its handler, which comes back here to find touch points,
 * send pointer events and advance the game. Time passes only through Frames, so the frame limit
 * and the afterFrame callback hold for every verb.
 */
#include "app/script/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/GameSession.h"
#include "app/script/ObjectPath.h"
#include "app/script/ScriptVerbs.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace app {

ScriptRunner::ScriptRunner(GameSession& game, float step)
    : game_(game), step_(step), pointer_(game.overlay()), frameLimit_(game.options().frames) {}

std::string ScriptRunner::OutputPath(const std::string& name) const {
    const std::filesystem::path path(name);
    if (path.is_absolute()) return name;
    const std::string& dir = game_.options().outDir;
    // The error code keeps a missing temporary folder from throwing; the base is then empty and
    // the name stays relative.
    std::error_code ec;
    const std::filesystem::path base = dir.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(dir);
    return (base / path).string();
}

bool ScriptRunner::Load(const std::string& text, std::string& error) {
    ScriptParse p = ParsePlayScript(text);
    if (!p.ok()) {
        error = p.error;
        return false;
    }
    commands_ = std::move(p.commands);
    return true;
}

bool ScriptRunner::RunAll(std::string& error) {
    for (const ScriptCommand& c : commands_) {
        std::string why;
        const ScriptVerb* verb = FindScriptVerb(c.verb);
        if (!verb || !verb->handler) why = "not supported";
        if (!why.empty() || !verb->handler(*this, c, why)) {
            // Tested before the error is built, since a verb that waits fails when no more frames
            // come, and that is not a script failure.
            if (cut()) break;  // the frames ran out while the verb waited
            error = "line " + std::to_string(c.line) + ": " + c.verb + ": " + why;
            return false;
        }
        if (game_.quitRequested() || cut()) break;
    }
    return true;
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (cut()) return;
        game_.Step(step_);
        ++framesRun_;
        if (afterFrame) afterFrame();
    }
}

// Rounds to the nearest frame: 0.3 s at a step of 0.02 s is 15 frames.
int ScriptRunner::FramesFor(double seconds) const { return static_cast<int>(std::lround(seconds / step_)); }

bool ScriptRunner::PointOf(const std::string& path, engine::Vec2& screen, std::string& error) {
    engine::Object* o = nullptr;
    if (!ResolveObjectPath(path, o, error)) return false;
    if (!engine::EventSystem::ScreenPointOf(o, screen)) {
        std::string message(1, '\'');
        message.append(o->Path()).append("' has neither a rectangle nor a collider to touch");
        error = std::move(message);
        return false;
    }
    return true;
}

void ScriptRunner::Hold(engine::Vec2 at, double seconds) {
    pointer_.Down(at);
    // At least one frame runs between press and release, and one more follows the release.
    Frames(std::max(1, FramesFor(seconds)));
    pointer_.Up(at);
    Frames(1);
}

void ScriptRunner::Glide(engine::Vec2 from, engine::Vec2 to, float seconds, double holdFirst) {
    pointer_.Down(from);
    Frames(std::max(1, FramesFor(holdFirst)));
    int steps = std::max(1, FramesFor(seconds));
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 to `steps` makes the last move land exactly on `to`.
        pointer_.Move(engine::Vec2::Lerp(from, to, float(i) / float(steps)));
        Frames(1);
    }
    pointer_.Up(to);
    Frames(1);
}

}  // namespace app
