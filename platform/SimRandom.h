// Seeded draws for one simulated service. Each service has its own stream
// (seed mixed with the stream name), so the draws of one do not shift when
// another is used more or less often.
#pragma once

#include <cstdint>
#include <mutex>
#include <random>
#include <string_view>

namespace platform {

class SimRandom {
public:
    SimRandom(uint64_t seed, std::string_view stream);
    double Uniform(double lo, double hi);  // in [lo, hi]
    bool Chance(double p);                 // true with probability p
    int Index(int n);                      // in [0, n)

private:
    std::mutex mutex_;
    std::mt19937_64 rng_;
};

}  // namespace platform
