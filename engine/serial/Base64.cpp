/*
 * Turns bytes into padded Base64 text and back. Encoding looks up two characters at a time in a
 * table built at compile time and finishes a short tail by hand; decoding uses the reverse table
 * and accepts only the exact form the encoder writes, returning nullopt for the rest.
 */
#include "engine/serial/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks a byte outside the alphabet; '=' is one too.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = MakeTable();

// Both characters of every 12-bit half of a group, so a group of three
// bytes is two lookups instead of four.
struct PairTable {
    char pairs[4096][2];
};
constexpr PairTable MakePairs() {
    PairTable t{};
    for (int i = 0; i < 4096; ++i) {
        t.pairs[i][0] = kAlphabet[i >> 6];
        t.pairs[i][1] = kAlphabet[i & 63];
    }
    return t;
}
constexpr PairTable kPairs = MakePairs();
}  // namespace

void AppendBase64(std::string& out, std::string_view bytes) {
    // Sized once, then written through a pointer: no per-character append.
    const size_t at = out.size();
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.resize(at + (bytes.size() + 2) / 3 * 4);
    char* p = out.data() + at;
    size_t i = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
        std::memcpy(p, kPairs.pairs[v >> 12], 2);
        std::memcpy(p + 2, kPairs.pairs[v & 4095], 2);
        p += 4;
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two characters, the second padded with zero bits: 'M' (0x4D) gives 19 and
        // 16, so "TQ==".
        uint32_t v = uint32_t(b[i]) << 16;
        p[0] = kAlphabet[(v >> 18) & 63];
        p[1] = kAlphabet[(v >> 12) & 63];
        p[2] = '=';
        p[3] = '=';
    } else if (rest == 2) {
        uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8);
        p[0] = kAlphabet[(v >> 18) & 63];
        p[1] = kAlphabet[(v >> 12) & 63];
        p[2] = kAlphabet[(v >> 6) & 63];
        p[3] = '=';
    }
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    AppendBase64(out, bytes);
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // Empty text passes and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        // Padding counts in the final group only; elsewhere '=' fails the table lookup.
        const bool last = i + 4 == text.size();
        int pad = 0;
        if (last) {
            if (text[i + 3] == '=') ++pad;
            if (pad && text[i + 2] == '=') ++pad;
        }
        uint32_t v = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            // The cast keeps bytes above 127 from becoming negative indexes.
            int8_t d = kTable[static_cast<unsigned char>(text[i + k])];
            if (d < 0) return std::nullopt;  // also catches '=' in the middle
            v |= uint32_t(d) << (18 - 6 * k);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad == 2) {
            // Bits beyond the last byte must be zero, so each byte string has one spelling: "TQ=="
            // passes, "TR==" leaves 0x1000 and fails.
            if (v & 0xFFFF) return std::nullopt;
            break;
        }
        out += static_cast<char>((v >> 8) & 0xFF);
        if (pad == 1) {
            if (v & 0xFF) return std::nullopt;
            break;
        }
        out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace engine
