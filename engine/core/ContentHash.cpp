/*
 * Hashes 32-byte blocks across four lanes, folds the lanes into one value, then takes in what is
 * left and mixes the result. Words are loaded in the host's byte order, so machines of different
 * endianness can disagree on the same bytes. Changing a constant, a rotation or the order of steps
 * makes stored fingerprints stop matching.
 */
#include "engine/core/ContentHash.h"

#include <cstring>

namespace engine {

namespace {
constexpr uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;

// r must stay within 1 to 63, as a shift by 64 is undefined.
constexpr uint64_t Rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

// Final avalanche, so every input bit reaches every output bit.
constexpr uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}
}  // namespace

uint64_t ContentHash::Of(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Four independent lanes keep the multiplier pipeline full on big files.
    uint64_t lane[4] = {seed ^ kMul1, seed ^ kMul2, seed + kMul1, seed - kMul2};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            // memcpy because the data may not be aligned for a 64-bit read.
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = Rotl(lane[k] ^ (w * kMul2), 31) * kMul1;
        }
    uint64_t h = Rotl(lane[0], 1) + Rotl(lane[1], 7) + Rotl(lane[2], 12) + Rotl(lane[3], 18);
    // A 45-byte input takes one block above, one word here and 5 single bytes below.
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = Rotl(h ^ (w * kMul2), 27) * kMul1 + kMul2;
    }
    for (; i < size; ++i) h = Rotl(h ^ (p[i] * kMul1), 11) * kMul2;
    // A state of 0 stays 0 through trailing zero bytes, so the length goes in to tell such inputs
    // apart.
    return Mix(h ^ size);
}

std::string ContentHash::Hex(uint64_t hash) {
    static const char digits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Filled from the right with leading zeros kept: 0x1f gives fourteen zeros, then 1f.
    for (int i = 15; i >= 0; --i, hash >>= 4) s[size_t(i)] = digits[hash & 15];
    return s;
}

}  // namespace engine
