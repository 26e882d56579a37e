/*
 * Guards one seeded engine with a mutex, so draws from several threads run one at a time; an empty
 * or reversed Uniform range uses no draw.
 */
#include "platform/SimRandom.h"

namespace platform {

SimRandom::SimRandom(uint64_t seed, std::string_view stream) : rng_(seed, stream) {}

double SimRandom::Uniform(double lo, double hi) {
    if (hi <= lo) return lo;
    std::lock_guard lock(mutex_);
    return rng_.Range(lo, hi);
}

bool SimRandom::Chance(double p) {
    std::lock_guard lock(mutex_);
    return rng_.Chance(p);
}

int SimRandom::Index(int n) {
    std::lock_guard lock(mutex_);
    return rng_.Index(n);
}

}  // namespace platform
