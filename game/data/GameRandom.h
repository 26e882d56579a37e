// The draws of the data layer (background bag, congratulation picks). One
// seedable stream so a run started with a seed repeats.
#pragma once

#include <cstdint>
#include <random>

class GameRandom {
public:
    static std::mt19937& Engine() {
        static std::mt19937 rng(0x5eed);
        return rng;
    }
    static void Seed(uint32_t seed) { Engine().seed(seed); }
    // Uniform in [0, n); 0 when n <= 0.
    static int Index(int n) {
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(Engine());
    }
};
