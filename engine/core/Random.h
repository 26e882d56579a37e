// The one random-number engine of the game, its art, its sounds and the
// simulated services: SplitMix64 with draws of its own. The standard
// library's distributions are not used, because each standard library
// computes them its own way and a seed would not repeat a run elsewhere;
// these draws give the same numbers on every toolchain.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }
    // A stream of its own: the seed mixed with the stream's name, so the
    // draws of one stream do not shift when another is used more or less.
    Random(uint64_t seed, std::string_view stream);

    void Seed(uint64_t seed);
    // The next 64 random bits.
    uint64_t Next();

    // In [0, 1), 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // In [0, 1), 24 bits.
    float UnitF() { return static_cast<float>(Next() >> 40) * 0x1.0p-24f; }
    // In [lo, hi) (or (hi, lo] when hi < lo).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    float RangeF(float lo, float hi) { return lo + (hi - lo) * UnitF(); }
    // In [0, n); 0 without a draw when there is at most one choice. The
    // remainder's bias is below 2^-32 for any int n.
    int Index(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // True with probability p; no draw when p is 0 or less, or 1 or more.
    bool Chance(double p);

private:
    uint64_t state_ = 0;
};

}  // namespace engine
