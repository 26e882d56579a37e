// Where the game's read-only files (catalogues, settings) are found, from any
// working folder: where WOBBLE_DATA points, the "data" folder a build puts
// next to the executable, the install prefix's share/wobble, and last a
// source checkout above the working folder or the executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceFolders {
public:
    // Every place `rel` (e.g. "catalogues") is looked for, in order. In a
    // source checkout the file sits under `sourceRel` instead (e.g.
    // "content/catalogues"); empty means the same relative path.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& rel,
                                                         const std::filesystem::path& sourceRel = {});
    // The first candidate that exists.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& rel,
                                                     const std::filesystem::path& sourceRel = {});
    // "looked in A, B, C" for an error message.
    static std::string Looked(const std::vector<std::filesystem::path>& candidates);
    // The folder of the running executable (empty when unknown).
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
