/*
 * Builds an ordered list of paths where a read-only file may sit and picks the first that exists.
 * Candidates does not check for existence, so the same list serves Find and, through Looked, an
 * error message.
 */
#include "engine/core/ResourceFolders.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

fs::path ResourceFolders::ExecutableDir() {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the string takes its length from the returned count.
    return fs::path(std::string(exe, static_cast<size_t>(n))).parent_path();
}

std::vector<fs::path> ResourceFolders::Candidates(const fs::path& rel, const fs::path& sourceRel) {
    std::vector<fs::path> out;
    if (const char* d = std::getenv("WOBBLE_DATA"); d && *d) out.push_back(fs::path(d) / rel);
    const fs::path exe = ExecutableDir();
    if (!exe.empty()) {
        out.push_back(exe / "data" / rel);
        out.push_back(exe.parent_path() / "share" / "wobble" / rel);
    }
    // A source checkout: walk up from the working folder and the executable.
    const fs::path inSource = sourceRel.empty() ? rel : sourceRel;
    std::error_code ec;
    for (fs::path p : {fs::current_path(ec), exe}) {
        // From /a/b this tries /a/b, then /a, then /. An unknown starting folder is an empty path
        // and adds nothing.
        for (; !p.empty(); p = p.parent_path()) {
            const fs::path c = p / inSource;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            // The root is its own parent, so the walk would not end without this.
            if (p == p.parent_path()) break;
        }
    }
    return out;
}

std::optional<fs::path> ResourceFolders::Find(const fs::path& rel, const fs::path& sourceRel) {
    std::error_code ec;
    for (const fs::path& c : Candidates(rel, sourceRel))
        if (fs::exists(c, ec)) return c;
    return std::nullopt;
}

std::string ResourceFolders::Looked(const std::vector<fs::path>& candidates) {
    std::string s = "looked in ";
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (i) s += ", ";
        s += candidates[i].string();
    }
    return s;
}

}  // namespace engine
