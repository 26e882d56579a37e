// Writes save records in their stored form (compact JSON, as UTF-8, as
// standard Base64) and keeps, between writes, the text of every value of a
// KeepsStoredText type (a monster of the party): JSON and Base64 alike. A
// kept text is found by the value's key (RecordKeyWriter.h), never by where the
// value lives, so a value changed by any code path simply misses and is
// written afresh; nothing has to be told about changes. Texts not used by
// the last write that used any are dropped. Written as pieces, a record's
// text holds the kept Base64 texts themselves (PiecedText.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/Base64Stream.h"
#include "engine/serial/FragmentSink.h"
#include "engine/serial/PiecedText.h"
#include "engine/serial/RecordJson.h"

namespace engine {

class RecordEncoder final : private FragmentSink {
public:
    // keepTexts false: every write encodes everything (for comparisons).
    explicit RecordEncoder(bool keepTexts = true) : keep_(keepTexts) {}
    RecordEncoder(const RecordEncoder&) = delete;
    RecordEncoder& operator=(const RecordEncoder&) = delete;

    // The encoder of the calling thread, which the game's saves share.
    static RecordEncoder& ForThisThread();

    // Replaces `out` by the stored text of `record` (its capacity kept).
    template <class T>
    void EncodeInto(std::string& out, const T& record) {
        Write(out, nullptr, record);
    }
    template <class T>
    std::string Encode(const T& record) {
        std::string out;
        EncodeInto(out, record);
        return out;
    }
    // The stored text of `record` in pieces, in a buffer of the encoder's
    // own, valid until its next write: the kept texts are in it as they
    // are, not copied. The caller may swap the buffer for another (the
    // encoder writes its next text into whatever it then holds).
    template <class T>
    PiecedText& EncodeToPieces(const T& record) {
        pieces_.Clear();
        Write(pieces_.runs(), &pieces_, record);
        if (pieces_.runs().capacity() > kMaxScratch) pieces_ = PiecedText();
        return pieces_;
    }

    size_t keptTexts() const { return kept_.size(); }
    void Forget();

private:
    struct Kept {
        size_t keyAt = 0, keySize = 0;  // in the keys buffer of its write
        std::string json;
        // The JSON's first two and last two bytes: a save of an unchanged
        // value writes them around its Base64 without reading the JSON again.
        char ends[4] = {};
        size_t bytes = 0;  // held by the texts
        // The Base64 of the JSON's whole groups, one per phase the text has
        // started at (bytes of an unfinished group before it).
        std::array<std::shared_ptr<const PiecedText::Shared>, 3> body;
    };
    // Past this size a buffer is let go after a write: a record far larger
    // than usual does not pin its memory for the rest of the run.
    static constexpr size_t kMaxScratch = size_t{8} << 20;

    template <class T>
    void Write(std::string& out, PiecedText* pieces, const T& record) {
        Begin(out, pieces);
        JsonWriter w(json_, keep_ ? this : nullptr);
        w.Value(record);
        End();
    }
    void Begin(std::string& out, PiecedText* pieces);
    void End();
    void Splice(std::string& json, const void* value, const Ops& ops) override;
    // The kept text of the last write with the key just built, or null.
    Kept* Find(std::string_view key);

    bool keep_;
    // The texts of the last write that had any, in the order it wrote them,
    // and their keys end to end: a save of an unchanged party meets each
    // at the place it had, so it finds them by comparing, not by hashing.
    std::vector<Kept> kept_, next_;
    std::string keys_, nextKeys_;
    // The keys of kept_ by value, built at the first value that moved.
    std::unordered_map<std::string_view, size_t> index_;
    ptrdiff_t shift_ = 0;  // how far this write's values stand from their places last time
    int misses_ = 0;       // values in a row not found at their places
    size_t nextBytes_ = 0;  // held by next_ and its keys
    std::string json_;
    std::optional<Base64Stream> stream_;
    PiecedText* out_ = nullptr;  // where kept texts go as pieces, when writing pieces
    PiecedText pieces_;
};

}  // namespace engine
