// A record's reference to a picture. The game finds pictures by name; the
// stored form only carries a number ({"instanceID":N}), which old saves and
// the built-in monsters hold and which must survive a load and save as is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct SpriteRef {
    std::string name;     // registry name of the picture; empty after a load
    int instanceID = 0;   // 0 = no picture

    // The reference for a named picture, with a number that depends only on
    // the name, so the same picture is written the same way in every run.
    static SpriteRef Named(std::string_view name) {
        SpriteRef r;
        r.name = std::string(name);
        r.instanceID = StableId(name);
        return r;
    }
    static int StableId(std::string_view name) {
        if (name.empty()) return 0;
        uint32_t h = 2166136261u;  // FNV-1a
        for (unsigned char c : name) {
            h ^= c;
            h *= 16777619u;
        }
        // Positive, non-zero, and clear of the small numbers old saves carry.
        return static_cast<int>(100000u + h % 2000000000u);
    }
    bool empty() const { return instanceID == 0 && name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace engine
