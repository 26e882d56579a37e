#include "engine/serial/RecordEncoder.h"

#include <cstddef>
#include <cstring>

#include "engine/serial/Base64.h"

namespace engine {

namespace {
// Past this size the kept texts are let go after a write, as a large buffer is.
constexpr size_t kMaxKept = size_t{32} << 20;
}  // namespace

RecordEncoder& RecordEncoder::ForThisThread() {
    thread_local RecordEncoder encoder;
    return encoder;
}

void RecordEncoder::Forget() {
    kept_.clear();
    keys_.clear();
    index_.clear();
}

void RecordEncoder::Begin(std::string& out, PiecedText* pieces) {
    out.clear();
    json_.clear();
    stream_.emplace(out);
    out_ = pieces;
    next_.clear();
    nextKeys_.clear();
    nextBytes_ = 0;
    shift_ = 0;
    misses_ = 0;
}

void RecordEncoder::End() {
    stream_->Write(json_);
    stream_->Finish();
    stream_.reset();
    out_ = nullptr;
    if (json_.capacity() > kMaxScratch) std::string().swap(json_);
    index_.clear();
    // A write without such values (another record) leaves the kept ones be.
    if (next_.empty()) return;
    // Keep only what this write used: the party as it is now.
    kept_.swap(next_);
    keys_.swap(nextKeys_);
    next_.clear();
    if (nextBytes_ + keys_.size() > kMaxKept) Forget();
}

RecordEncoder::Kept* RecordEncoder::Find(std::string_view key) {
    // Where it stood last time (past the values that came or went before it).
    const auto at = static_cast<ptrdiff_t>(next_.size()) + shift_;
    const auto sameAt = [&](ptrdiff_t i) {
        if (i < 0 || i >= static_cast<ptrdiff_t>(kept_.size())) return false;
        const Kept& k = kept_[static_cast<size_t>(i)];
        return k.keySize == key.size() && std::string_view(keys_).substr(k.keyAt, k.keySize) == key;
    };
    if (sameAt(at)) {
        misses_ = 0;
        return &kept_[static_cast<size_t>(at)];
    }
    // One miss is a changed value, and the next one is in its place again;
    // a second in a row means values came or went: look the key up.
    if (++misses_ < 2 || kept_.empty()) return nullptr;
    if (index_.empty())
        for (size_t i = kept_.size(); i-- > 0;)
            index_[std::string_view(keys_).substr(kept_[i].keyAt, kept_[i].keySize)] = i;
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    shift_ = static_cast<ptrdiff_t>(it->second) - static_cast<ptrdiff_t>(next_.size());
    misses_ = 0;
    return &kept_[it->second];
}

void RecordEncoder::Splice(std::string& json, const void* value, const Ops& ops) {
    // The key starts with the type's own handlers, so two types never share one.
    const Ops* type = &ops;
    const size_t keyAt = nextKeys_.size();
    Kept* found = nullptr;
    // An unchanged value stands where it stood last time: checking it against
    // the key it had there costs less than building its key.
    if (const auto at = static_cast<ptrdiff_t>(next_.size()) + shift_;
        at >= 0 && at < static_cast<ptrdiff_t>(kept_.size())) {
        Kept& k = kept_[static_cast<size_t>(at)];
        const std::string_view old = std::string_view(keys_).substr(k.keyAt, k.keySize);
        if (old.size() >= sizeof type && std::memcmp(old.data(), &type, sizeof type) == 0 &&
            ops.keyMatches(old.substr(sizeof type), value)) {
            misses_ = 0;
            nextKeys_.append(old);
            found = &k;
        }
    }
    if (!found) {
        nextKeys_.append(reinterpret_cast<const char*>(&type), sizeof type);
        ops.key(nextKeys_, value);
        found = Find(std::string_view(nextKeys_).substr(keyAt));
    }
    // A text taken once is gone from its place (an equal value met twice
    // takes it the first time and is written afresh the second).
    if (found && found->keySize == 0) found = nullptr;
    Kept& k = next_.emplace_back();
    if (found) {
        k = std::move(*found);
        found->keySize = 0;
        found->json.clear();
    } else {
        ops.json(k.json, value);
        const size_t size = k.json.size();
        if (size >= 2) {
            std::memcpy(k.ends, k.json.data(), 2);
            std::memcpy(k.ends + 2, k.json.data() + size - 2, 2);
        }
        k.bytes = size;
    }
    k.keyAt = keyAt;
    k.keySize = nextKeys_.size() - keyAt;

    // The kept texts of the values a few on: their shared pieces (and the
    // counts just before them) are touched when those values are written,
    // and a party's worth of them is seldom still in the cache.
    if (const auto ahead = static_cast<ptrdiff_t>(next_.size()) + shift_ + 6;
        ahead >= 0 && ahead < static_cast<ptrdiff_t>(kept_.size()))
        for (const auto& b : kept_[static_cast<size_t>(ahead)].body)
            if (b) PiecedText::Prefetch(b.get());

    // The text before the value goes in first; the value's own text then
    // starts at the phase that leaves.
    stream_->Write(json);
    json.clear();
    const size_t size = k.json.size();
    const int phase = stream_->pending();
    const size_t head = static_cast<size_t>((3 - phase) % 3);
    if (size < head + 3) {
        nextBytes_ += k.keySize + k.bytes;
        return stream_->Write(k.json);
    }
    const size_t whole = (size - head) / 3 * 3, tail = size - head - whole;
    auto& body = k.body[static_cast<size_t>(phase)];
    if (!body) {
        std::string encoded;
        AppendBase64(encoded, std::string_view(k.json).substr(head, whole));
        k.bytes += encoded.size();
        body = std::make_shared<const PiecedText::Shared>(std::move(encoded));
    }
    nextBytes_ += k.keySize + k.bytes;
    stream_->Write(std::string_view(k.ends, head));  // finishes the group the text before began
    if (out_) out_->AppendShared(body);
    else stream_->WriteEncoded(body->text());
    stream_->Write(std::string_view(k.ends + 4 - tail, tail));
}

}  // namespace engine
