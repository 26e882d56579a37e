/*
 * Keeps its own runs in one string and records, for each shared piece, how much of that string
 * comes before it; size and the plain-text flag are tallied as pieces arrive.
 */
#include "engine/serial/PiecedText.h"

#include <utility>

#include "engine/serial/RecordJson.h"

namespace engine {

// The check reads the member, as the parameter has been moved from; text_ must stay declared
// before plainJson_.
PiecedText::Shared::Shared(std::string text) : text_(std::move(text)), plainJson_(IsPlainJsonText(text_)) {}

void PiecedText::AppendShared(std::shared_ptr<const Shared> piece) {
    sharedBytes_ += piece->text().size();
    sharedPlain_ = sharedPlain_ && piece->plainJson();
    // Taken before piece is moved away; the slot's pointer keeps the viewed text alive.
    const std::string_view text = piece->text();
    slots_.push_back({runs_.size(), text, std::move(piece)});
}

void PiecedText::Clear() {
    runs_.clear();
    // The counts of pieces let go are mostly out of the cache: fetch a few ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (i + kAhead < slots_.size()) Prefetch(slots_[i + kAhead].piece.get());
        slots_[i].piece.reset();
    }
    slots_.clear();
    sharedBytes_ = 0;
    sharedPlain_ = true;
}

size_t PiecedText::size() const { return runs_.size() + sharedBytes_; }

bool PiecedText::plainJson() const { return sharedPlain_ && IsPlainJsonText(runs_); }

std::string PiecedText::Join() const {
    std::string out;
    out.reserve(size());
    ForEachPiece([&](std::string_view piece) { out.append(piece); });
    return out;
}

}  // namespace engine
