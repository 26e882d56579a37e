#include "engine/serial/PiecedText.h"

#include <utility>

#include "engine/serial/RecordJson.h"

namespace engine {

PiecedText::Shared::Shared(std::string text) : text_(std::move(text)), plainJson_(IsPlainJsonText(text_)) {}

void PiecedText::AppendShared(std::shared_ptr<const Shared> piece) {
    sharedBytes_ += piece->text().size();
    sharedPlain_ = sharedPlain_ && piece->plainJson();
    slots_.push_back({runs_.size(), std::move(piece)});
}

void PiecedText::Clear() {
    runs_.clear();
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
