#include "engine/serial/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    {
        const double mag = std::fabs(v);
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
        if (un >= n) {
            // Read the cut digits back to be sure they name the same double.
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
    }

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

std::string FormatDouble(double v) {
    std::string s;
    AppendDouble(s, v);
    return s;
}

}  // namespace engine
