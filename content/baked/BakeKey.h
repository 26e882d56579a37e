// What the baked pictures and sounds depend on, as one fingerprint: the
// generator code this program was built from, and what the generators read
// besides it (part rarities from the catalogues, the font files, Cairo's
// version). Baked content made under another fingerprint is not used.
#pragma once

#include <string>
#include <string_view>

namespace content {

class BakeKey {
public:
    // The generator code, fixed when this program was built.
    static std::string_view Code();
    // The generators' other inputs as they stand now (call after the
    // catalogue rarities are plugged in).
    static std::string Inputs();
    // Code and inputs together.
    static std::string Current();
};

}  // namespace content
