#include "platform/SimRandom.h"

namespace platform {

SimRandom::SimRandom(uint64_t seed, std::string_view stream) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a of the stream name
    for (char c : stream) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32), static_cast<uint32_t>(h),
                      static_cast<uint32_t>(h >> 32)};
    rng_.seed(seq);
}

double SimRandom::Uniform(double lo, double hi) {
    std::lock_guard lock(mutex_);
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

bool SimRandom::Chance(double p) {
    if (p <= 0) return false;
    if (p >= 1) return true;
    std::lock_guard lock(mutex_);
    return std::uniform_real_distribution<double>(0, 1)(rng_) < p;
}

int SimRandom::Index(int n) {
    if (n <= 1) return 0;
    std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

}  // namespace platform
