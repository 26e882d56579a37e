// The invariants of a saved game, for random play and crash trials: the
// store loads, the player's coins are never negative, every stored index
// names a catalogue entry (or 999, no part) — in the user record and in the
// plain keys (flags 0 or 1, counters from 0, the daily calendar's day, the
// battle reward claims) — and the monster list changed only by the builds
// and deletes the run saw.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

struct CatalogueSet;

namespace app {

// What the checks need of one store.
struct StoreState {
    bool hasUser = false;  // a user record is stored
    float coin = 0;
    std::vector<std::string> monsters;  // each monster's parts in their stored form
    std::string problems;               // values out of range, one per line; empty when sound
};

class StoreCheck {
public:
    // Reads dir/prefs.json as a fresh start would; false, with the reason in
    // `why`, when it does not load or its user record cannot be decoded.
    static bool ReadFolder(const std::filesystem::path& dir, const CatalogueSet& cat, StoreState& out,
                           std::string& why);
    // The same of a store in memory.
    static bool Read(const engine::Prefs& prefs, const CatalogueSet& cat, StoreState& out, std::string& why);
    // What is wrong with the monster list going from `before` to `after`
    // through `builds` added monsters (finished builds, built-ins put back into
    // an emptied list) and `deletes` confirmed deletes; empty when every
    // change is one of those.
    static std::string MonsterChanges(const StoreState& before, const StoreState& after, int builds, int deletes);
};

}  // namespace app
