// Pictures and sounds baked by the build (the `wobble_bake` step), read back
// instead of drawn and synthesised again. Each file is checked against its
// size and hash in the folder's index; a missing or damaged file, or a
// folder made under another fingerprint, is refused and the generator makes
// that content instead, so a bad file costs time, never a wrong picture.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/baked/BakedManifest.h"
#include "engine/audio/AudioClip.h"
#include "engine/gfx/Sprite.h"

namespace engine {
class SpriteRegistry;
}

namespace content {

class BakedContent {
public:
    // The folder's index name and the sub-folders of the files.
    static constexpr const char* kFolder = "baked";

    // nullptr (the reason in `why`) when the folder has no readable index or
    // its index was made under another key.
    static std::shared_ptr<const BakedContent> Open(const std::filesystem::path& dir, std::string_view key,
                                                    std::string& why);
    // Every place the build or an install puts the folder: data/baked beside
    // the executable (or above it, for programs in a build tree's sub-folders),
    // share/wobble/baked under the install prefix.
    static std::vector<std::filesystem::path> Candidates();

    // The picture, or nothing (logged when the file is damaged) when it is
    // not baked or cannot be used.
    std::optional<engine::Sprite> Picture(std::string_view name) const;
    // The same for a clip.
    engine::ClipPtr Clip(std::string_view name) const;

    const BakedManifest& manifest() const { return manifest_; }
    const std::filesystem::path& dir() const { return dir_; }

    // The registry and the sound library read from `baked` first.
    static void Use(std::shared_ptr<const BakedContent> baked, engine::SpriteRegistry& registry);
    // Finds, opens and uses the folder made for the current key; when there
    // is none, says once why everything is generated instead. True when used.
    static bool UseFound(engine::SpriteRegistry& registry);

private:
    std::filesystem::path dir_;
    BakedManifest manifest_;
};

}  // namespace content
