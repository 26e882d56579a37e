// Number text of the stored form: the shortest decimal that reads back the
// same double, ".0" after whole numbers, and exponent notation only for very
// small (below 1e-4) or very large (1e15 and up) magnitudes, with no leading
// zero in the exponent ("-3.650784492492676e-7", "1e+15").
#pragma once

#include <string>

namespace engine {

// Appends the text of `v` to `out`. NaN and the infinities have no JSON
// number form; they are written as the strings "NaN", "Infinity" and
// "-Infinity" (quotes included), which the record reader accepts back.
void AppendDouble(std::string& out, double v);
// A 32-bit float is written through its exact 64-bit widening, so 0.94f
// gives 0.9399999976158142. Records repeat the same few values (part
// offsets, scales), so the text of recent ones is kept per thread.
void AppendFloat(std::string& out, float v);

std::string FormatDouble(double v);
inline std::string FormatFloat(float v) { return FormatDouble(static_cast<double>(v)); }

}  // namespace engine
