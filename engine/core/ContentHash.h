// A fast 64-bit fingerprint of a block of bytes, for telling whether a file
// made earlier is still exactly what was written (not for security: anyone
// who can write the file can also write its fingerprint).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class ContentHash {
public:
    static uint64_t Of(const void* data, size_t size, uint64_t seed = 0);
    static uint64_t Of(std::string_view text, uint64_t seed = 0) { return Of(text.data(), text.size(), seed); }
    // Sixteen lower-case hex digits.
    static std::string Hex(uint64_t hash);
};

}  // namespace engine
