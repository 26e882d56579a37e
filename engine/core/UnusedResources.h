// Caches of generated content (pictures, synthesised sounds) register here
// how to let go of what nothing uses any more. The frame loop sweeps them at
// every scene change (what only the old scene used goes with it) and every
// few seconds of play (what a screen stopped showing goes too), then hands
// the freed pages back to the system. A released item is made again when it
// is next asked for.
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
    // Runs every registered cache; returns the items released in all.
    static size_t Run(Sweep sweep);

    // Frames between two idle sweeps (3 s at 60 frames a second).
    static constexpr int kIdleSweepFrames = 180;

    // Registers at static initialisation, from the cache's own source file.
    struct Registrar {
        explicit Registrar(Release release) { Add(std::move(release)); }
    };
};

}  // namespace engine
