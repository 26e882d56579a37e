// Caches of generated content (pictures, synthesised sounds) register here
// how to let go of what nothing uses any more. The frame loop sweeps them at
// every scene change (what only the old scene used goes with it) and every
// few seconds of play (what a screen stopped showing goes too), then hands
// the freed pages back to the system (after a scene change, some frames
// later: the trim takes milliseconds the new scene's first frame has not
// got). A released item is made again when it is next asked for.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class UnusedResources {
public:
    enum class Sweep {
        SceneChange,  // everything nothing holds
        Idle,         // only what nothing holds and nobody asked for since the last sweep
    };
    // Returns how many items it let go of.
    using Release = std::function<size_t(Sweep)>;

    static void Add(Release release);
    // Runs every registered cache; returns the items released in all. An
    // idle sweep that released something, or follows a scene change's,
    // trims the heap at once; a scene change's leaves that to Trim().
    static size_t Run(Sweep sweep);
    // True while a scene change's sweep has freed memory not yet trimmed.
    static bool TrimOwed();
    // Hands the heap's free pages back to the system.
    static void Trim();

    // Frames between two idle sweeps (3 s at 60 frames a second).
    static constexpr int kIdleSweepFrames = 180;
    // Frames from a scene change to its trim (half a second).
    static constexpr int kTrimDelayFrames = 30;

    // Registers at static initialisation, from the cache's own source file.
    struct Registrar {
        explicit Registrar(Release release) { Add(std::move(release)); }
    };
};

}  // namespace engine
