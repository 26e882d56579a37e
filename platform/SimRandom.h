// Seeded draws for one simulated service. Each service has its own stream of
// the shared engine (seed mixed with the stream name), so the draws of one do
// not shift when another is used more or less often. Safe to share between
// the service thread and the game.
#pragma once

#include <cstdint>
#include <mutex>
#include <string_view>

#include "engine/core/Random.h"

namespace platform {

class SimRandom {
public:
    SimRandom(uint64_t seed, std::string_view stream);
    double Uniform(double lo, double hi);  // in [lo, hi); lo when hi <= lo
    bool Chance(double p);                 // true with probability p
    int Index(int n);                      // in [0, n)

private:
    std::mutex mutex_;
    engine::Random rng_;
};

}  // namespace platform
