// Random play (--monkey SECONDS): taps, drags, holds, pinches, back keys,
// pauses and resumes, network switches and ad answers, aimed mostly at the
// live objects a finger can act on (the tree `dump` writes), through every
// scene the game reaches. Input goes through the play-script verbs, so it
// reaches what a player's finger would; part of the touches go to what leads
// on (next and done, part cards, the ways on from a result, the collection,
// delete and its confirm), so that builds are finished and monsters deleted.
// A frame watchdog ends a hung run with the scene and the last events; at the
// end the saved game is checked (StoreCheck) and one summary line printed.
//
// While it plays it prints "monkey: flushed monsters N" whenever the store
// on disk holds a new number of monsters, so a crash harness knows what the
// game had saved when it was killed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/monkey/EventTrail.h"
#include "app/monkey/StoreCheck.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace app {

class FrameWatchdog;
class GameSession;
class ScriptRunner;

class Monkey {
public:
    static constexpr int kBrokenStoreExitCode = 4;

    Monkey(GameSession& game, float step);
    // Plays the options' --monkey seconds of game time; false (message on
    // stderr) when an event could not be played or a value went bad.
    bool Play();
    // After the quit flushed the store: the invariants of the saved game and
    // the summary line. Returns the exit code.
    int Finish();

private:
    struct Target {
        std::string path;
        engine::Vec2 at;  // reference canvas units
    };
    std::vector<Target> Targets() const;
    bool NextEvent(ScriptRunner& run);
    bool Do(ScriptRunner& run, const std::string& verb, std::vector<std::string> args);
    engine::Vec2 RandomPoint();
    std::string Num(double v) const;
    void AfterEvent();

    GameSession& game_;
    float step_;
    engine::Random rng_;
    EventTrail trail_;
    StoreState before_;
    bool haveBefore_ = false;
    int builds_ = 0, deletes_ = 0;
    int builtIns_ = 0;  // built-in monsters put back into an emptied list
    long long events_ = 0, frames_ = 0;
    size_t lastFlushedMonsters_ = static_cast<size_t>(-1);
    std::set<std::string> scenes_;
    std::map<std::string, int> touched_;  // touches per object path
    bool networkOff_ = false;
    std::string failure_;
    FrameWatchdog* watchdog_ = nullptr;  // while Play runs
};

}  // namespace app
