/*
 * Rounds an amount to a whole number, then builds its text digit by digit; NaN and infinities show
 * as "$ 00.000".
 */
#include "game/data/MoneyText.h"

#include <cmath>
#include <cstdint>
#include <limits>

std::string MoneyText(double money) {
    if (!std::isfinite(money)) money = 0;
    // Halves away from zero; clamp so a corrupt value cannot overflow.
    double r = std::round(money);
    constexpr double kMax = 9.2e18;
    if (r > kMax) r = kMax;
    if (r < -kMax) r = -kMax;
    const int64_t v = static_cast<int64_t>(r);
    uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    std::string digits = std::to_string(mag);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    std::string grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A dot goes in when the digits left are a multiple of three: 12345 gets it at i = 2,
        // giving 12.345.
        if (i > 0 && (n - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return std::string("$ ") + (v < 0 ? "-" : "") + grouped + ".000";
}
