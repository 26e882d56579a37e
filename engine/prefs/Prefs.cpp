#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/serial/FloatFormat.h"
#include "engine/serial/JsonInput.h"
#include "engine/serial/RecordJson.h"

namespace engine {

namespace {
const ProcessState::Registrar kResetPrefs{ProcessState::Stage::Run, [] { Prefs::UseInMemory(); }};
}  // namespace

namespace fs = std::filesystem;

namespace {

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> current = std::make_unique<Prefs>();
    return current;
}

std::string ErrnoText(const char* what, const fs::path& p) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(errno));
}

std::function<void(const std::string&)>& WriteFailureHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// Writes `text` over the plain file at `path` in place, reusing its blocks:
// a flush then neither frees the old backup's blocks nor takes new ones,
// which was about half of what saving a large store cost. Only a file the
// store could have made itself is reused: a regular file of ours with no
// other name, that no one outside our group may write, so a planted link or
// a second name never carries the write elsewhere (a shared name is what a
// flush without swaps leaves: the backup linked to the main file). Its first
// byte is a NUL for the time of the write and the real one goes in last, so
// a write cut short leaves a file that reads as broken, never as a mix of
// the old store's end and the new one's start. False, with the file removed
// when the write began, if it cannot be done so.
bool OverwriteInPlace(const fs::path& path, std::span<std::string_view> text) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWOTH | S_ISUID | S_ISGID)) != 0)
        return false;
    size_t size = 0;
    for (std::string_view piece : text) size += piece.size();
    if (size == 0) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat now;
    if (::fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino || now.st_nlink != 1) {
        ::close(fd);
        return false;  // changed under us: not the file that was checked
    }
    // The text but its first byte goes in from offset 1 (the piece is
    // shortened for the write and given back after).
    auto first = std::find_if(text.begin(), text.end(), [](std::string_view p) { return !p.empty(); });
    const std::string_view whole = *first;
    first->remove_prefix(1);
    bool ok = ::pwrite(fd, "", 1, 0) == 1 && ::lseek(fd, 1, SEEK_SET) == 1 && WriteFully(fd, text) &&
              (now.st_size <= static_cast<off_t>(size) || ::ftruncate(fd, static_cast<off_t>(size)) == 0) &&
              ::pwrite(fd, whole.data(), 1, 0) == 1 && ::fsync(fd) == 0;
    *first = whole;
    ::close(fd);
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool SyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

}  // namespace

// --- process-wide store ------------------------------------------------------

Prefs& Prefs::Current() { return *CurrentSlot(); }

bool Prefs::Open(const fs::path& dir, std::string* error) {
    auto& slot = CurrentSlot();
    if (slot && slot->dirty_ && !slot->inMemory()) slot->Flush();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;  // the caller tells it
        else Log::Error("Preference store: " + why);
        slot = std::make_unique<Prefs>();
        return false;
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        return fail(fmt::format("cannot use folder {}: {}", dir.string(), ec ? ec.message() : "not a folder"));
    slot = OpenDir(dir);
    if (!slot->loadError_.empty()) return fail(slot->loadError_);
    return true;
}

void Prefs::SetWriteFailureHandler(std::function<void(const std::string&)> handler) {
    WriteFailureHandler() = std::move(handler);
}

void Prefs::UseInMemory() { CurrentSlot() = std::make_unique<Prefs>(); }

fs::path Prefs::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "wobble";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "wobble";
    return fs::path("wobble-data");
}

std::unique_ptr<Prefs> Prefs::OpenDir(const fs::path& dir) {
    auto p = std::make_unique<Prefs>();
    std::error_code ec;
    fs::create_directories(dir, ec);
    p->dir_ = dir;
    p->Load();
    return p;
}

// --- values ------------------------------------------------------------------

std::optional<Prefs::Kind> Prefs::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;  // a string or pieces
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    if (auto* v = std::get_if<PiecedText>(&it->second)) return v->Join();
    return std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}
void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* s = std::get_if<std::string>(&it->second)) s->assign(value);
        else it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    dirty_ = true;
}
void Prefs::SwapInString(std::string_view key, std::string& value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), std::string()).first;
    else if (!std::holds_alternative<std::string>(it->second)) it->second = std::string();
    std::get<std::string>(it->second).swap(value);
    dirty_ = true;
}
void Prefs::SwapInPieces(std::string_view key, PiecedText& value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), PiecedText()).first;
    else if (!std::holds_alternative<PiecedText>(it->second)) it->second = PiecedText();
    std::swap(std::get<PiecedText>(it->second), value);
    value.Clear();  // lets go of the pieces the key held before
    dirty_ = true;
}
bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}
void Prefs::DeleteAll() {
    values_.clear();
    dirty_ = true;
}
std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

// --- file form -----------------------------------------------------------------

std::string Prefs::Serialize() const {
    std::string out;
    SerializeInto(out);
    return out;
}

void Prefs::SerializeInto(std::string& out) const { SerializeParts(out, nullptr); }

void Prefs::SerializeParts(std::string& out, std::vector<LongText>* longTexts) const {
    // Strings this long that need no escape (the Base64 of a save record) are
    // left to the caller where it asks for them, to be written from where
    // they live instead of being copied once more.
    constexpr size_t kLong = 4096;
    out.clear();
    if (longTexts) longTexts->clear();
    size_t guess = 40;
    for (auto& [k, v] : values_) {
        guess += k.size() + 8;
        if (auto* s = std::get_if<std::string>(&v)) guess += longTexts && s->size() >= kLong ? 8 : s->size() + 8;
        else if (auto* t = std::get_if<PiecedText>(&v)) guess += longTexts ? 8 : t->size() + 8;
        else guess += 24;
    }
    out.reserve(guess);
    auto section = [&](const char* name, auto pick) {
        out += '"';
        out += name;
        out += "\":{";
        bool first = true;
        for (auto& [k, v] : values_) {
            if (!pick(v)) continue;
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, k);
            out += ':';
            if (auto* i = std::get_if<int>(&v)) {
                out += std::to_string(*i);
            } else if (auto* f = std::get_if<float>(&v)) {
                AppendFloat(out, *f);
            } else if (auto* pieces = std::get_if<PiecedText>(&v)) {
                if (longTexts && pieces->plainJson()) {
                    out += '"';
                    longTexts->push_back({out.size(), &v});
                    out += '"';
                } else {
                    AppendJsonString(out, pieces->Join());
                }
            } else if (const auto& text = std::get<std::string>(v);
                       longTexts && text.size() >= kLong && IsPlainJsonText(text)) {
                out += '"';
                longTexts->push_back({out.size(), &v});
                out += '"';
            } else {
                AppendJsonString(out, text);
            }
        }
        out += '}';
    };
    out += '{';
    section("ints", [](const Value& v) { return v.index() == 0; });
    out += ',';
    section("floats", [](const Value& v) { return v.index() == 1; });
    out += ',';
    section("strings", [](const Value& v) { return v.index() >= 2; });
    out += '}';
}

bool Prefs::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::string why;
    nlohmann::json j = ParseJsonInput(text, &why);
    if (j.is_discarded()) return fail(why);
    if (!j.is_object()) return fail("not a JSON object");
    decltype(values_) out;
    static const char* kSections[] = {"ints", "floats", "strings"};
    for (int s = 0; s < 3; ++s) {
        auto it = j.find(kSections[s]);
        if (it == j.end()) continue;  // an absent section is an empty one
        if (!it->is_object()) return fail(fmt::format("\"{}\" is not an object", kSections[s]));
        for (auto& item : it->items()) {
            // Plain names, not a structured binding: clang 14 cannot capture those.
            const std::string& key = item.key();
            const auto& val = item.value();
            // One bad value costs that value, not the whole store.
            auto drop = [&](const char* why) {
                Log::Warning(fmt::format("Preference store: dropped {} \"{}\" ({})", kSections[s], key, why));
            };
            if (s == 0) {
                int v;
                if (!JsonReader::Read(val, v)) drop("not a 32-bit integer");
                else out.insert_or_assign(key, Value(v));
            } else if (s == 1) {
                float f;
                if (!JsonReader::Read(val, f)) drop("not a number");
                else out.insert_or_assign(key, Value(f));
            } else {
                if (!val.is_string()) drop("not a string");
                else out.insert_or_assign(key, Value(val.get<std::string>()));
            }
        }
    }
    values_ = std::move(out);
    return true;
}

// --- disk ----------------------------------------------------------------------

Prefs::FileRead Prefs::LoadFile(const fs::path& file, std::string* error) {
    auto fail = [&](FileRead r, std::string why) {
        if (error) *error = std::move(why);
        return r;
    };
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return FileRead::Missing;
        return fail(FileRead::Unreadable, std::strerror(errno));
    }
    // Only a plain file: a FIFO would block the start, a device or a folder
    // is not a store.
    if (!S_ISREG(st.st_mode)) return fail(FileRead::Unreadable, "not a regular file");
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(FileRead::Unreadable, std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileRead::Unreadable, "not a regular file");
    }
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            return fail(FileRead::Unreadable, why);
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return Parse(text, error) ? FileRead::Loaded : FileRead::Broken;
}

void Prefs::KeepAside(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = file;
        aside += fmt::format(".unreadable-{}{}", stamp, n ? fmt::format("-{}", n) : "");
        std::error_code ec;
        if (!fs::exists(aside, ec)) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) Log::Error(fmt::format("Preference store: could not move {} aside: {}", file.string(), ec.message()));
    else Log::Error(fmt::format("Preference store: kept the unreadable file as {}", aside.string()));
}

void Prefs::Load() {
    values_.clear();
    dirty_ = false;
    loadError_.clear();
    const fs::path main = dir_ / kFileName, bak = dir_ / kBackupName, tmp = dir_ / kTempName;
    // A file that is there but cannot be opened holds progress we cannot
    // see: stop and touch nothing, rather than start over on top of it.
    auto unreadable = [&](const fs::path& file, const std::string& why) {
        values_.clear();
        loadError_ = fmt::format("cannot read {} ({}); fix or remove it, the game leaves it as it is",
                                 file.string(), why);
    };
    std::string why;
    switch (LoadFile(main, &why)) {
        case FileRead::Loaded: break;
        case FileRead::Unreadable: return unreadable(main, why);
        case FileRead::Broken:
            Log::Error(fmt::format("Preference store: {} could not be read ({})", main.string(), why));
            KeepAside(main);
            [[fallthrough]];
        case FileRead::Missing:
            switch (LoadFile(bak, &why)) {
                case FileRead::Loaded:
                    Log::Warning(fmt::format("Preference store: loaded the backup {}", bak.string()));
                    dirty_ = true;  // the next flush puts a main file back
                    break;
                case FileRead::Unreadable: return unreadable(bak, why);
                case FileRead::Broken:
                    Log::Error(fmt::format("Preference store: backup {} could not be read ({})", bak.string(), why));
                    KeepAside(bak);
                    values_.clear();
                    break;
                case FileRead::Missing: values_.clear(); break;
            }
    }
    ::unlink(tmp.c_str());  // a flush that never finished; the old file is intact
}

bool Prefs::FlushFailed(const std::string& why) {
    writeFailed_ = true;
    if (!failing_) {
        // Once per run of failures: a save is tried after every change.
        failing_ = true;
        Log::Error("Preference store: " + why);
        if (auto& handler = WriteFailureHandler()) handler(why);
    }
    return false;
}

bool Prefs::Flush() {
    if (inMemory() || !dirty_) {
        if (inMemory()) dirty_ = false;
        return true;
    }
    if (!loadError_.empty()) return FlushFailed(loadError_);
    const fs::path main = dir_ / kFileName, bak = dir_ / kBackupName, tmp = dir_ / kTempName;
    SerializeParts(flushText_, &longTexts_);
    // The file's text: the framing, with the long strings in their places.
    flushPieces_.clear();
    size_t at = 0;
    for (const LongText& t : longTexts_) {
        flushPieces_.push_back(std::string_view(flushText_).substr(at, t.at - at));
        if (auto* pieces = std::get_if<PiecedText>(t.text))
            pieces->ForEachPiece([this](std::string_view piece) { flushPieces_.push_back(piece); });
        else
            flushPieces_.push_back(std::get<std::string>(*t.text));
        at = t.at;
    }
    flushPieces_.push_back(std::string_view(flushText_).substr(at));
    const std::span<const std::string_view> text(flushPieces_);

    // With a main file in place the new text is written over the backup
    // (into its own blocks when it is a plain file of ours) and the two swap
    // names in one step: the main file is the old or the new store at every
    // moment, the previous one ends up as the backup, and a flush costs no
    // more than a plain write and rename. The backup's old content is given
    // up for it, which is fine while the main file is good; without one the
    // backup may hold the only copy, so it is left alone and the new file
    // comes in under a temporary name.
    struct stat st;
    const bool hasMain = ::lstat(main.c_str(), &st) == 0;
    if (hasMain && S_ISREG(st.st_mode) && !swapUnsupported_) {
        if (OverwriteInPlace(bak, flushPieces_) || WriteNewFile(bak.string(), text)) {
            if (::renameat2(AT_FDCWD, bak.c_str(), AT_FDCWD, main.c_str(), RENAME_EXCHANGE) == 0)
                return FlushDone();
            if (errno == EINVAL || errno == ENOSYS) swapUnsupported_ = true;
            // The new text is complete at the backup's name: bring it in the
            // way a file system without the swap allows.
            if (::rename(bak.c_str(), tmp.c_str()) != 0) {
                std::string why = ErrnoText("cannot move into place", main);
                ::unlink(bak.c_str());
                return FlushFailed(why);
            }
            return ReplaceMain(true);
        }
        // The backup's name cannot be written (a folder sits there): go on
        // as without a main file.
    }
    if (std::string why; !WriteNewFile(tmp.string(), text, &why)) return FlushFailed(why);
    return ReplaceMain(hasMain);
}

bool Prefs::ReplaceMain(bool keepBackup) {
    const fs::path main = dir_ / kFileName, bak = dir_ / kBackupName, tmp = dir_ / kTempName;
    // Keep the previous good file. A hard link keeps prefs.json in place the
    // whole time; where links are not possible, a rename leaves a moment
    // with only the backup, which Load also handles.
    if (keepBackup) {
        if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
            Log::Warning("Preference store: " + ErrnoText("cannot replace", bak));
        } else if (::link(main.c_str(), bak.c_str()) != 0) {
            if (::rename(main.c_str(), bak.c_str()) != 0)
                Log::Warning("Preference store: " + ErrnoText("cannot keep backup", bak));
        }
    }
    if (::rename(tmp.c_str(), main.c_str()) != 0) {
        std::string why = ErrnoText("cannot move into place", main);
        ::unlink(tmp.c_str());
        return FlushFailed(why);
    }
    return FlushDone();
}

bool Prefs::FlushDone() {
    if (!SyncDir(dir_)) Log::Warning("Preference store: " + ErrnoText("cannot sync folder", dir_));
    dirty_ = false;
    if (failing_) {
        failing_ = false;
        Log::Info("Preference store: saved again");
    }
    return true;
}

}  // namespace engine
