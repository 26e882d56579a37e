// UTF-8 validation for text read back from disk.
#pragma once

#include <string_view>

namespace engine {

// True when `s` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

}  // namespace engine
