#include "engine/serial/FloatFormat.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// "-d.dddde-XX" -> sign, digit string without the point, decimal exponent.
void SplitScientific(const char* p, const char* end, bool& negative, char* digits, int& n, int& exp) {
    negative = false;
    n = 0;
    exp = 0;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    for (; p < end && *p != 'e' && *p != 'E'; ++p)
        if (*p != '.' && n < 60) digits[n++] = *p;
    if (p < end) {
        ++p;
        bool eneg = false;
        if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
        for (; p < end && *p >= '0' && *p <= '9'; ++p) exp = exp * 10 + (*p - '0');
        if (eneg) exp = -exp;
    }
}

// The boundary cut worked out the long way: the boundary printed to 40
// digits, the cut read back to check it names the same double. Used where
// the exact integer sums below would not fit in 128 bits.
void SlowCutUpperBoundary(double mag, char* digits, int& n, int& exp) {
    int e2 = 0;
    std::frexp(mag, &e2);
    const long double ulp = std::ldexp(1.0L, std::max(e2 - 53, -1074));
    const long double upper = static_cast<long double>(mag) + ulp / 2;  // exact in 64 bits
    char ub[80];
    std::snprintf(ub, sizeof ub, "%.40Le", upper);
    bool uneg = false;
    char udigits[64];
    int un = 0, uexp = 0;
    SplitScientific(ub, ub + std::strlen(ub), uneg, udigits, un, uexp);
    if (un < n) return;
    char cand[48];
    int k = 0;
    cand[k++] = udigits[0];
    cand[k++] = '.';
    for (int i = 1; i < n; ++i) cand[k++] = udigits[i];
    k += std::snprintf(cand + k, sizeof cand - k, "e%d", uexp);
    if (std::strtod(cand, nullptr) == mag) {
        std::memcpy(digits, udigits, n);
        exp = uexp;
        while (n > 1 && digits[n - 1] == '0') --n;
    }
}

// The same cut in exact integers. mag = m * 2^e, its upper boundary is
// U = (2m + 1) * 2^(e - 1); the shortest digits are d * 10^q with n digits.
// The cut is floor(U / 10^q) (one digit fewer when U reaches the next power
// of ten). It lies between the shortest digits and U, so it reads back as
// mag unless it is U itself and the tie goes to the odd neighbour. Returns
// false when the sums do not fit, for the slow way to decide.
bool CutUpperBoundary(double mag, char* digits, int& n, int& exp) {
    const int q = exp - n + 1;
    if (q > 0 || -q > 27) return false;
    // mag = m * 2^e straight from the bits (subnormals have no hidden bit).
    const auto bits = std::bit_cast<uint64_t>(mag);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const int e = biased == 0 ? -1074 : biased - 1075;
    const uint64_t m = biased == 0 ? fraction : fraction | (uint64_t{1} << 52);
    static constexpr uint64_t kPow5[28] = {
        1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull,
        9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
        152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull,
        476837158203125ull, 2384185791015625ull, 11920928955078125ull, 59604644775390625ull,
        298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull};
    // U / 10^q = (2m + 1) * 5^-q * 2^(e - 1 - q)
    unsigned __int128 big = static_cast<unsigned __int128>(2 * m + 1) * kPow5[-q];
    const int shift = e - 1 - q;
    bool exact = true;
    if (shift >= 0) {
        if (shift > 60 || (big >> (124 - shift)) != 0) return false;
        big <<= shift;
    } else {
        if (-shift >= 128) return false;
        const unsigned __int128 low = (static_cast<unsigned __int128>(1) << -shift) - 1;
        exact = (big & low) == 0;
        big >>= -shift;
    }
    static constexpr uint64_t kPow10[19] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
        1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
        100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
        1000000000000000000ull};
    if (n > 18) return false;
    int cutExp = exp;
    if (big >= kPow10[n]) {
        exact = exact && big % 10 == 0;
        big /= 10;
        ++cutExp;
    }
    if (big >= kPow10[n] || big < kPow10[n - 1]) return false;  // not where the sums say: let the slow way decide
    if (exact && (m & 1)) return true;  // the boundary itself reads back as the next double
    auto cut = static_cast<uint64_t>(big);
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + cut % 10);
        cut /= 10;
    }
    exp = cutExp;
    while (n > 1 && digits[n - 1] == '0') --n;
    return true;
}

}  // namespace

void AppendDouble(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "\"-Infinity\"" : "\"Infinity\"";
        return;
    }
    if (v == 0) {
        out += std::signbit(v) ? "-0.0" : "0.0";
        return;
    }
    // Digit count: the shortest that reads back the same double (to_chars in
    // scientific form gives "-d.ddddde-XX").
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    bool negative = false;
    char digits[32];
    int n = 0, exp = 0;
    SplitScientific(buf, res.ptr, negative, digits, n, exp);

    // Which digits: saves written by earlier versions of the game carry the
    // digits of the upper rounding boundary cut to that count, not the
    // closest ones (1.0000005f is stored as 1.0000004768371583, the closest
    // 17 digits end in ...582). Both read back the same, but the text must be
    // byte-identical, so cut the exact boundary the same way.
    if (!CutUpperBoundary(std::fabs(v), digits, n, exp)) SlowCutUpperBoundary(std::fabs(v), digits, n, exp);

    if (negative) out += '-';
    if (exp <= -5 || exp >= 15) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, n - 1);
        }
        out += 'e';
        out += exp < 0 ? '-' : '+';
        char eb[8];
        auto er = std::to_chars(eb, eb + sizeof eb, std::abs(exp));
        out.append(eb, er.ptr);
        return;
    }
    if (exp < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exp - 1), '0');
        out.append(digits, n);
        return;
    }
    const int intDigits = exp + 1;
    if (n <= intDigits) {
        out.append(digits, n);
        out.append(static_cast<size_t>(intDigits - n), '0');
        out += ".0";
    } else {
        out.append(digits, intDigits);
        out += '.';
        out.append(digits + intDigits, n - intDigits);
    }
}

void AppendFloat(std::string& out, float v) {
    // Direct-mapped by the float's bits; the text is what AppendDouble
    // writes for them, so a hit and a miss give the same bytes.
    struct Slot {
        uint32_t bits = 0;
        uint8_t size = 0;  // 0: empty
        char text[27];
    };
    thread_local std::array<Slot, 512> memo{};
    const auto bits = std::bit_cast<uint32_t>(v);
    Slot& slot = memo[(bits * 2654435761u) >> 23];
    if (slot.size != 0 && slot.bits == bits) {
        out.append(slot.text, slot.size);
        return;
    }
    const size_t at = out.size();
    AppendDouble(out, static_cast<double>(v));
    const size_t n = out.size() - at;
    if (n <= sizeof slot.text) {
        slot.bits = bits;
        slot.size = static_cast<uint8_t>(n);
        std::memcpy(slot.text, out.data() + at, n);
    }
}

std::string FormatDouble(double v) {
    std::string s;
    AppendDouble(s, v);
    return s;
}

}  // namespace engine
