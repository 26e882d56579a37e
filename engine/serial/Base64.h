// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);
// Appends the Base64 text of bytes to out.
void AppendBase64(std::string& out, std::string_view bytes);
// The decoded bytes, or nothing when the text is not canonical Base64: wrong
// length, a character outside the alphabet, misplaced padding, or non-zero
// bits left over in the last group.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
