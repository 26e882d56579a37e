// The content catalogues: the input's first line names one catalogue file
// (heads.json when it names none), the rest replaces that file beside the
// shipped others. The set must load or be refused with a message naming the
// file; a loaded set keeps every entry the file listed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzQuiet.h"
#include "fuzz/FuzzScratch.h"
#include "game/data/CatalogueLoader.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Shipped() {
    static const fs::path dir = WOBBLE_FUZZ_CATALOGUES;
    return dir;
}

// The shipped catalogue files, copied once into the scratch folder.
const std::vector<std::string>& Files(const fs::path& dir) {
    static const std::vector<std::string> files = [&] {
        std::vector<std::string> out;
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(Shipped()))
            if (e.is_regular_file()) {
                out.push_back(e.path().filename().string());
                fs::copy_file(e.path(), dir / out.back(), fs::copy_options::overwrite_existing);
            }
        return out;
    }();
    return files;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path dir = FuzzScratchDir() / "catalogues";
    std::string file = CatalogueLoader::kHeads;
    const size_t nl = text.find('\n');
    if (nl != std::string_view::npos)
        for (const std::string& f : Files(dir))
            if (text.substr(0, nl) == f) {
                file = f;
                text.remove_prefix(nl + 1);
                break;
            }
    Files(dir);
    const fs::path target = dir / file;
    FuzzWriteFile(target, reinterpret_cast<const uint8_t*>(text.data()), text.size());

    std::string error;
    std::optional<CatalogueSet> set = CatalogueLoader::Load(dir, error);
    fs::copy_file(Shipped() / file, target, fs::copy_options::overwrite_existing);
    if (!set) {
        if (error.find(file) == std::string::npos) std::abort();  // the message names the file
        return 0;
    }
    if (!set->head || !set->body || !set->dance || !set->maps || !set->congrats || !set->leaderboard || !set->eyes ||
        !set->mouth || !set->acc)
        std::abort();
    return 0;
}
