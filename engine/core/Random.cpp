/*
 * Moves a 64-bit state on by a fixed odd step for a draw and scrambles the result, so equal seeds
 * give equal sequences.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

uint64_t Fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    // The cast stops bytes above 127 from being sign-extended where char is signed, so a name
    // hashes alike on every platform.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}
}  // namespace

Random::Random(uint64_t seed, std::string_view stream) { Seed(seed ^ Fnv1a(stream)); }

// Neighbouring seeds start far apart on the sequence.
void Random::Seed(uint64_t seed) { state_ = seed * kGolden + 0x1234567ull; }

uint64_t Random::Next() {
    uint64_t z = (state_ += kGolden);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool Random::Chance(double p) {
    if (p <= 0) return false;
    if (p >= 1) return true;
    return Unit() < p;
}

}  // namespace engine
