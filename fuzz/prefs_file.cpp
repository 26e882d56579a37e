// The preference file reader: any bytes must either load or be refused,
// and what loads must write back to a file that loads to the same store.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Prefs p;
    if (!p.Parse(text)) {
        if (p.size() != 0) std::abort();  // a refused file changes nothing
        return 0;
    }
    const std::string once = p.Serialize();
    engine::Prefs q;
    if (!q.Parse(once)) std::abort();
    if (q.Serialize() != once) std::abort();
    return 0;
}
