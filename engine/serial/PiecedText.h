// A text held as pieces end to end instead of one string: runs of its own,
// and pieces shared with whoever made them (a writer that keeps texts
// between saves), which never change once made. A save record's Base64 is
// one: each unchanged monster appears as the very text of the last save, so
// the record is stored and written to its file without being joined.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PiecedText {
public:
    // A piece made once and shared by every text that holds it.
    class Shared {
    public:
        explicit Shared(std::string text);
        std::string_view text() const { return text_; }
        // Goes into a JSON string as it is (IsPlainJsonText), found once.
        bool plainJson() const { return plainJson_; }

    private:
        std::string text_;
        bool plainJson_;
    };

    // Where runs of its own are appended; a shared piece comes after
    // everything appended so far.
    std::string& runs() { return runs_; }
    void AppendShared(std::shared_ptr<const Shared> piece);
    // Empties the text (letting the shared pieces go), keeping its memory.
    void Clear();
    // Brings a shared piece and its count into the cache ahead of use.
    static void Prefetch(const Shared* piece) {
        __builtin_prefetch(piece, 1);
        __builtin_prefetch(reinterpret_cast<const char*>(piece) - 8, 1);
    }

    size_t size() const;
    bool empty() const { return size() == 0; }
    // True when no piece needs an escape inside a JSON string.
    bool plainJson() const;
    // Calls `f(std::string_view)` with every non-empty piece, in order.
    template <class F>
    void ForEachPiece(F&& f) const {
        size_t at = 0;
        for (const Slot& s : slots_) {
            if (s.runsEnd > at) f(std::string_view(runs_).substr(at, s.runsEnd - at));
            at = s.runsEnd;
            if (!s.text.empty()) f(s.text);
        }
        if (runs_.size() > at) f(std::string_view(runs_).substr(at));
    }
    std::string Join() const;

private:
    // A shared piece, after the runs up to `runsEnd`; its text is kept
    // beside it so a walk over the pieces reads no piece but its text.
    struct Slot {
        size_t runsEnd;
        std::string_view text;
        std::shared_ptr<const Shared> piece;
    };
    std::string runs_;
    std::vector<Slot> slots_;
    size_t sharedBytes_ = 0;
    bool sharedPlain_ = true;
};

}  // namespace engine
