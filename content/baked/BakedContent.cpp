#include "content/baked/BakedContent.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "content/audio/Sounds.h"
#include "content/baked/BakeKey.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ContentHash.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceFolders.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// A read-only mapping of a whole file: the bytes are hashed and decoded
// straight from the page cache, with no copy of the file in between.
class MappedFile {
public:
    explicit MappedFile(const fs::path& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            size_ = size_t(st.st_size);
            opened_ = true;
            if (size_ > 0) {
                void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
                if (p == MAP_FAILED) opened_ = false;
                else data_ = static_cast<const uint8_t*>(p);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool opened() const { return opened_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool opened_ = false;
};

void Refuse(std::string_view what, std::string_view name, const std::string& why) {
    engine::Log::Warning("Baked " + std::string(what) + " " + std::string(name) + " " + why + ": making it again");
}

// Empty when the file is exactly the one the index names.
std::string Check(const MappedFile& file, const BakedEntry& e) {
    if (!file.opened()) return "is missing";
    if (file.size() != e.bytes) return "has " + std::to_string(file.size()) + " bytes, not " + std::to_string(e.bytes);
    if (engine::ContentHash::Of(file.data(), file.size()) != e.hash) return "is damaged (its hash differs)";
    return {};
}

}  // namespace

std::shared_ptr<const BakedContent> BakedContent::Open(const fs::path& dir, std::string_view key, std::string& why) {
    std::ifstream in(dir / BakedManifest::kFileName, std::ios::binary);
    if (!in) {
        why = "no index in " + dir.string();
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto manifest = BakedManifest::Parse(text.str(), &error);
    if (!manifest) {
        why = "the index in " + dir.string() + " is unreadable (" + error + ")";
        return nullptr;
    }
    if (manifest->key != key) {
        why = "the content in " + dir.string() + " was made by other generator code or inputs";
        return nullptr;
    }
    auto baked = std::shared_ptr<BakedContent>(new BakedContent());
    baked->dir_ = dir;
    baked->manifest_ = std::move(*manifest);
    return baked;
}

std::vector<fs::path> BakedContent::Candidates() {
    std::vector<fs::path> out;
    const fs::path exe = engine::ResourceFolders::ExecutableDir();
    if (exe.empty()) return out;
    out.push_back(exe / "data" / kFolder);
    out.push_back(exe.parent_path() / "data" / kFolder);
    out.push_back(exe.parent_path() / "share" / "wobble" / kFolder);
    return out;
}

std::optional<engine::Sprite> BakedContent::Picture(std::string_view name) const {
    auto it = manifest_.pictures.find(name);
    if (it == manifest_.pictures.end()) return std::nullopt;
    const BakedEntry& e = it->second;
    MappedFile file(dir_ / e.file);
    std::string why = Check(file, e);
    if (why.empty()) {
        std::string error;
        if (auto bmp = engine::DecodePng(file.data(), file.size(), &error))
            return engine::Sprite::FromBitmap(std::string(name), std::move(*bmp), e.pivot, e.border);
        why = "cannot be read (" + error + ")";
    }
    Refuse("picture", name, why);
    return std::nullopt;
}

engine::ClipPtr BakedContent::Clip(std::string_view name) const {
    auto it = manifest_.clips.find(name);
    if (it == manifest_.clips.end()) return nullptr;
    const BakedEntry& e = it->second;
    MappedFile file(dir_ / e.file);
    std::string why = Check(file, e);
    if (why.empty()) {
        std::string error;
        if (auto clip = engine::WavFile::Decode(std::string(name), file.data(), file.size(), &error)) return clip;
        why = "cannot be read (" + error + ")";
    }
    Refuse("clip", name, why);
    return nullptr;
}

void BakedContent::Use(std::shared_ptr<const BakedContent> baked, engine::SpriteRegistry& registry) {
    if (!baked) {
        registry.SetStore(nullptr);
        Sounds::SetStore(nullptr);
        return;
    }
    registry.SetStore([baked](std::string_view name) { return baked->Picture(name); });
    Sounds::SetStore([baked](std::string_view name) { return baked->Clip(name); });
}

bool BakedContent::UseFound(engine::SpriteRegistry& registry) {
    const std::string key = BakeKey::Current();
    std::string why;
    std::error_code ec;
    for (const fs::path& dir : Candidates()) {
        if (!fs::exists(dir / BakedManifest::kFileName, ec)) continue;
        std::string whyHere;
        if (auto baked = Open(dir, key, whyHere)) {
            Use(std::move(baked), registry);
            return true;
        }
        if (why.empty()) why = whyHere;
    }
    if (why.empty()) why = "none was baked (" + engine::ResourceFolders::Looked(Candidates()) + ")";
    engine::Log::Info("Generating pictures and sounds as they are needed: " + why);
    Use(nullptr, registry);
    return false;
}

}  // namespace content
