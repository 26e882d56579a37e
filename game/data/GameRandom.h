// The draws of the game (background bag, congratulation picks, idle
// flourishes). One seedable stream of the shared engine, so a run started
// with a seed repeats, on any toolchain.
#pragma once

#include <cstdint>

#include "engine/core/Random.h"

class GameRandom {
public:
    static constexpr uint64_t kDefaultSeed = 0x5eed;

    static engine::Random& Engine() {
        static engine::Random rng(kDefaultSeed);
        return rng;
    }
    static void Seed(uint64_t seed) { Engine().Seed(seed); }
    // Uniform in [0, n); 0 when n <= 0.
    static int Index(int n) { return Engine().Index(n); }
    // Uniform in [lo, hi).
    static float Range(float lo, float hi) { return Engine().RangeF(lo, hi); }
};
