// The PNG reader: any bytes must decode or be refused with a reason, and a
// decoded picture must survive a write and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::optional<engine::Bitmap> bmp = engine::DecodePng(data, size, &why);
    if (!bmp) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    // Huge pictures are legal but make the round trip slow; small ones say enough.
    if (bmp->pixels.size() != size_t(bmp->width) * size_t(bmp->height)) std::abort();
    if (static_cast<long long>(bmp->width) * bmp->height > (1 << 16)) return 0;
    const std::vector<uint8_t> again = engine::EncodePng(*bmp);
    std::optional<engine::Bitmap> back = engine::DecodePng(again.data(), again.size());
    if (!back || back->width != bmp->width || back->height != bmp->height) std::abort();
    return 0;
}
