/*
 * Encodes the asked-for pictures and clips, writes each to its own file and collects their sizes
 * and hashes in a BakedManifest, which Bake puts in place after the last of them. The hashes are
 * taken from the bytes in memory before writing, so UpToDate, which reads the files back, compares
 * the disk with what was meant to be there. Bake stops at its first failure and leaves the files
 * written so far where they are.
 */
#include "content/baked/ContentBaker.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "content/audio/Sounds.h"
#include "content/baked/BakedContent.h"
#include "content/baked/BakedManifest.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ContentHash.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Names become paths ("head/3/icon" -> pictures/head/3/icon.png); a name that
// is not a plain path is kept under its hash instead.
std::string FileFor(std::string_view folder, std::string_view name, std::string_view ext) {
    std::string path = std::string(folder) + "/" + std::string(name) + std::string(ext);
    // The test covers folder and extension as well, and is the one Parse applies to each file it
    // reads, so a path accepted here is accepted there.
    if (BakedManifest::SafeRelativePath(path)) return path;
    return std::string(folder) + "/" + engine::ContentHash::Hex(engine::ContentHash::Of(name)) + std::string(ext);
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    // This error code is not looked at: if the folder could not be made, the stream below fails to
    // open and that is what gets reported.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush pushes buffered bytes out now, so a full disk shows up as an error here; the
    // stream's destructor would drop it silently.
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())) ||
        !out.flush()) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Pivot and border keep their defaults; Bake fills them in for pictures, and clip lines do not
// carry them.
BakedEntry Entry(std::string file, const std::vector<uint8_t>& bytes) {
    BakedEntry e;
    e.file = std::move(file);
    e.bytes = bytes.size();
    e.hash = engine::ContentHash::Of(bytes.data(), bytes.size());
    return e;
}

}  // namespace

std::string ContentBaker::PictureFile(std::string_view name) { return FileFor("pictures", name, ".png"); }
std::string ContentBaker::ClipFile(std::string_view name) { return FileFor("sounds", name, ".wav"); }

bool ContentBaker::Bake(const fs::path& dir, std::string_view key, engine::SpriteRegistry& registry,
                        const std::vector<std::string>& pictures, const std::vector<std::string>& clips,
                        std::string& error, Result* result) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The old index goes first: until the new one is written the folder is not trusted.
    fs::remove(dir / BakedManifest::kFileName, ec);
    BakedManifest m;
    m.key = std::string(key);
    for (const std::string& name : pictures) {
        const engine::Sprite* s = registry.Find(name);
        if (!s) {
            error = "no picture " + name;
            return false;
        }
        // The sprite's own region, as a picture of its own.
        engine::Bitmap bmp(s->rect.w, s->rect.h);
        // The sprite may be a part of a larger bitmap, so the offset of its rect is added on the
        // reading side while the copy starts at 0,0.
        for (int y = 0; y < s->rect.h; ++y)
            for (int x = 0; x < s->rect.w; ++x) bmp.At(x, y) = s->bitmap->At(s->rect.x + x, s->rect.y + y);
        std::vector<uint8_t> png = engine::EncodePng(bmp);
        BakedEntry e = Entry(PictureFile(name), png);
        e.pivot = s->pivot;
        e.border = s->border;
        if (!WriteFile(dir / e.file, png, error)) return false;
        m.pictures[name] = std::move(e);
    }
    for (const std::string& name : clips) {
        engine::ClipPtr clip = Sounds::Get(name);
        if (!clip) {
            error = "no clip " + name;
            return false;
        }
        std::vector<uint8_t> wav = engine::WavFile::Encode(*clip);
        BakedEntry e = Entry(ClipFile(name), wav);
        if (!WriteFile(dir / e.file, wav, error)) return false;
        m.clips[name] = std::move(e);
    }
    const std::string text = m.Write();
    const fs::path tmp = dir / (std::string(BakedManifest::kFileName) + ".tmp");
    if (!WriteFile(tmp, std::vector<uint8_t>(text.begin(), text.end()), error)) return false;
    // The temporary file lies in the same folder, so the rename does not have to cross file
    // systems, and a reader does not meet a half-written index under the real name.
    fs::rename(tmp, dir / BakedManifest::kFileName, ec);
    if (ec) {
        error = "cannot write " + (dir / BakedManifest::kFileName).string() + ": " + ec.message();
        return false;
    }
    // Counted from the maps, so a name listed twice counts once.
    if (result) *result = {int(m.pictures.size()), int(m.clips.size())};
    return true;
}

// Opening the folder checks it against `key`; the reason for a failure is dropped, since the
// answer here is just yes or no. After that each listed file is read whole, so the cost grows with
// the size of the bake.
bool ContentBaker::UpToDate(const fs::path& dir, std::string_view key) {
    std::string why;
    auto baked = BakedContent::Open(dir, key, why);
    if (!baked) return false;
    for (const auto* entries : {&baked->manifest().pictures, &baked->manifest().clips})
        for (const auto& [name, e] : *entries) {
            std::ifstream in(dir / e.file, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const std::string b = bytes.str();
            // A file that could not be opened leaves `in` failed and ends the check. The size is
            // compared before the hash, so a file of the wrong length is not hashed.
            if (!in || b.size() != e.bytes || engine::ContentHash::Of(b.data(), b.size()) != e.hash) return false;
        }
    return true;
}

}  // namespace content
