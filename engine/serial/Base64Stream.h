// Base64 of bytes that come in pieces, appended to one text as they come:
// the output is the same as encoding all the pieces joined. Text already
// encoded from whole groups of three bytes can be put in between, when the
// stream stands at a group boundary.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Base64Stream {
public:
    explicit Base64Stream(std::string& out) : out_(out) {}

    void Write(std::string_view bytes);
    // Bytes of an unfinished group (0, 1 or 2): where the next byte falls.
    int pending() const { return pending_; }
    // Appends the Base64 text of whole groups; only at a boundary (pending() is 0).
    void WriteEncoded(std::string_view base64);
    // Ends the text: the unfinished group, padded with "=".
    void Finish();

private:
    std::string& out_;
    char carry_[3] = {0, 0, 0};
    int pending_ = 0;
};

}  // namespace engine
