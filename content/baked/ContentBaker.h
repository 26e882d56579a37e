// Writes the baked content: every exactly named picture of a registry as a
// PNG and every clip of the sound library as a 16-bit WAV, then the index
// last (through a temporary file and a rename), so a cut-short bake leaves no
// index that could be trusted.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SpriteRegistry;
}

namespace content {

class ContentBaker {
public:
    struct Result {
        int pictures = 0;
        int clips = 0;
    };
    // Bakes the named pictures of `registry` and the named clips into `dir`
    // under `key`. False (the reason in `error`) when a file cannot be written
    // or a picture or clip cannot be made.
    static bool Bake(const std::filesystem::path& dir, std::string_view key, engine::SpriteRegistry& registry,
                     const std::vector<std::string>& pictures, const std::vector<std::string>& clips,
                     std::string& error, Result* result = nullptr);
    // True when `dir` already holds a whole bake under `key`: its index names
    // that key and every file it lists has its size and hash.
    static bool UpToDate(const std::filesystem::path& dir, std::string_view key);
    // The file a picture or clip is kept in, under the folder.
    static std::string PictureFile(std::string_view name);
    static std::string ClipFile(std::string_view name);
};

}  // namespace content
