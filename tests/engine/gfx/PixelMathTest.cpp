#include "engine/gfx/PixelMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Rows start from these integers, so they must be std::llround's own:
// halves away from zero, the largest double below a half, values where a
// double has no fraction left, and those past what the quick way handles.
TEST(RoundToInt64, GivesLlroundsIntegers) {
    const double below = std::nextafter(0.5, 0.0);
    const double cases[] = {0.0,     -0.0,    0.5,     -0.5,     1.5,     -1.5,    2.5,      -2.5,
                            below,   -below,  0.49,    -0.51,    65535.5, -65535.5, 1e9 + 0.5, -1e9 - 0.5,
                            std::nextafter(4503599627370496.0, 0.0), 4503599627370496.0, -4503599627370497.0,
                            9.0e15,  -9.0e15, 123456.789 * 65536.0, -98765.4321 * 65536.0};
    for (double t : cases) EXPECT_EQ(RoundToInt64(t), std::llround(t)) << t;
}

}  // namespace
}  // namespace engine
