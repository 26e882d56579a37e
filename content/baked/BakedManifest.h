// The index of a baked-content folder: the fingerprint it was made under and,
// for every picture and clip, its file, its size and the hash of its bytes
// (and a picture's pivot and slice borders, which its PNG does not hold).
// A text file of tab-separated lines, written last when baking, so a folder
// whose baking was cut short has no index or an old one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/gfx/Sprite.h"

namespace content {

struct BakedEntry {
    std::string file;  // relative to the folder
    uint64_t bytes = 0;
    uint64_t hash = 0;
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::SliceBorder border;
};

class BakedManifest {
public:
    static constexpr const char* kFileName = "manifest.txt";

    std::string key;
    std::map<std::string, BakedEntry, std::less<>> pictures;
    std::map<std::string, BakedEntry, std::less<>> clips;

    std::string Write() const;
    // Nothing (the reason in `error`) for a text that is not a whole index;
    // a line naming a file outside the folder is an error too.
    static std::optional<BakedManifest> Parse(std::string_view text, std::string* error = nullptr);
    // A plain relative path (letters, digits, '_', '-', '.', '/'; no empty,
    // "." or ".." parts), so an index cannot point outside its folder.
    static bool SafeRelativePath(std::string_view path);
};

}  // namespace content
