// A private folder for targets whose reader takes a file path: made once per
// process, removed at exit.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// mkdtemp replaces the X characters in place, so it needs this writable string and not a
// temporary's constant text.
inline const std::filesystem::path& FuzzScratchDir() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wobble-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::path p(tmpl);
        // Destroyed after dir, because its construction finishes first, so it keeps its own copy
        // of the path.
        static struct Remover {
            std::filesystem::path p;
            ~Remover() {
                std::error_code ec;
                std::filesystem::remove_all(p, ec);
            }
        } remover{p};
        return p;
    }();
    return dir;
}

inline void FuzzWriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open also leaves the stream failed, so this one check covers open and write.
    if (!out) std::abort();
}
