// The preference store: int, float and string values by key, kept in memory
// and written as a whole on Flush. The file form is
//   {"ints":{KEY:INT,...},"floats":{KEY:NUMBER,...},"strings":{KEY:STRING,...}}
// in <data dir>/prefs.json. A flush never leaves a broken file behind: it
// writes the new text over the old backup (or to a fresh file), syncs it,
// swaps it with prefs.json in one rename (the previous file becomes
// prefs.json.bak), then syncs the folder.
// A prefs.json whose text is broken is renamed aside (never deleted), and the
// store falls back to the backup, or to empty. One bad value is dropped alone.
// A prefs.json that exists but cannot be opened (no permission, a folder, a
// FIFO) is a different matter: the store keeps its hands off it, reports
// loadError() and never flushes, so the player's progress is not replaced.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/serial/PiecedText.h"

namespace engine {

class Prefs {
public:
    // An in-memory store: Flush succeeds and writes nothing. For tests.
    Prefs() = default;
    // A store backed by dir/prefs.json, loaded at once. Creates the folder.
    static std::unique_ptr<Prefs> OpenDir(const std::filesystem::path& dir);

    // --- The process-wide store the game uses (in memory until Open) -------
    static Prefs& Current();
    // Makes a store of `dir` current (flushing the previous one if it has
    // unsaved changes). False, with an in-memory store current and the reason
    // in `error`, when the folder cannot be created or its store not read.
    static bool Open(const std::filesystem::path& dir, std::string* error = nullptr);
    static void UseInMemory();
    // $XDG_DATA_HOME/wobble, else ~/.local/share/wobble, else ./wobble-data.
    static std::filesystem::path DefaultDataDir();

    // --- Values. A key holds one type; setting another type replaces it,
    // and a getter of the wrong type gives its default. -----------------------
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Stores `value` under `key` by taking its buffer, and hands back in
    // `value` the buffer of what the key held (any text, or none): a
    // caller that saves one large text often trades two buffers back and
    // forth instead of copying the text in.
    void SwapInString(std::string_view key, std::string& value);
    // The same for a text in pieces: the key holds the pieces (read back as
    // one string) and they go to the file without being joined. `value` is
    // handed back empty, with the memory of whatever pieces the key held.
    void SwapInPieces(std::string_view key, PiecedText& value);
    bool HasKey(std::string_view key) const;
    enum class Kind { Int, Float, String };
    // The type a key holds; nothing when absent.
    std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    size_t size() const { return values_.size(); }
    // Every key, in order: for tools that check a whole store.
    std::vector<std::string> Keys() const;

    // Writes the store to disk when it changed since the last flush. False
    // (the changes kept in memory for the next try) when the file cannot be
    // written; the first failure of a run of them is logged and told to the
    // write-failure handler, later ones only when writing worked in between.
    bool Flush();
    // Why the existing store file could not be read; empty when it loaded.
    const std::string& loadError() const { return loadError_; }
    // True once any flush of this store has failed.
    bool writeFailed() const { return writeFailed_; }
    // Called (on the thread that flushes) the first time a flush fails.
    static void SetWriteFailureHandler(std::function<void(const std::string&)> handler);
    void Save() { Flush(); }
    bool dirty() const { return dirty_; }
    bool inMemory() const { return dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }

    // --- The file form, for the loader, tests and the fuzzer ----------------
    std::string Serialize() const;
    // The same, into `out` (its capacity kept).
    void SerializeInto(std::string& out) const;
    // Replaces the content by the parsed text; false (content untouched,
    // reason in `error`) when it is not a store file.
    bool Parse(std::string_view text, std::string* error = nullptr);

    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kBackupName = "prefs.json.bak";
    static constexpr const char* kTempName = "prefs.json.tmp";

private:
    using Value = std::variant<int, float, std::string, PiecedText>;
    enum class FileRead { Loaded, Missing, Unreadable, Broken };
    void Load();
    FileRead LoadFile(const std::filesystem::path& file, std::string* error);
    // A long string left out of a serialised text: it belongs at `at`.
    struct LongText {
        size_t at;
        const Value* text;  // a string or pieces
    };
    void SerializeParts(std::string& out, std::vector<LongText>* longTexts) const;
    bool FlushFailed(const std::string& why);
    // Renames prefs.json.tmp over prefs.json, first keeping prefs.json as
    // the backup when asked; then FlushDone.
    bool ReplaceMain(bool keepBackup);
    bool FlushDone();
    void KeepAside(const std::filesystem::path& file);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path dir_;
    bool dirty_ = false;
    std::string loadError_;
    bool writeFailed_ = false;
    bool failing_ = false;  // the last flush failed
    bool swapUnsupported_ = false;  // the file system cannot swap two names
    // The text of the last flush, kept so the next one reuses its memory.
    std::string flushText_;
    std::vector<LongText> longTexts_;
    std::vector<std::string_view> flushPieces_;
};

}  // namespace engine
