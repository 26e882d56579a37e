#include "engine/serial/Base64Stream.h"

#include <cassert>

#include "engine/serial/Base64.h"

namespace engine {

void Base64Stream::Write(std::string_view bytes) {
    // Complete the unfinished group first, then whole groups straight from
    // the input; what is left of a group waits for the next piece.
    if (pending_ > 0) {
        while (pending_ < 3 && !bytes.empty()) {
            carry_[pending_++] = bytes.front();
            bytes.remove_prefix(1);
        }
        if (pending_ < 3) return;
        AppendBase64(out_, std::string_view(carry_, 3));
        pending_ = 0;
    }
    const size_t whole = bytes.size() / 3 * 3;
    AppendBase64(out_, bytes.substr(0, whole));
    for (char c : bytes.substr(whole)) carry_[pending_++] = c;
}

void Base64Stream::WriteEncoded(std::string_view base64) {
    assert(pending_ == 0);  // anywhere else the piece would garble the text
    out_.append(base64);
}

void Base64Stream::Finish() {
    AppendBase64(out_, std::string_view(carry_, static_cast<size_t>(pending_)));
    pending_ = 0;
}

}  // namespace engine
