// 2x3 affine transform for skeleton poses: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
// Skeleton space is y-up, like the world.
#pragma once

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // Only the linear part: for directions.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // (*this) applied after o.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    Vec2 Translation() const { return {tx, ty}; }
    // Rotation of the local x axis, degrees.
    float RotationX() const { return std::atan2(c, a) * kRad2Deg; }
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d); }

    static constexpr Affine2 Identity() { return {}; }
    static constexpr Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Translate * Rotate(deg) * Scale, the usual bone order.
    static Affine2 TRS(float x, float y, float rotationDeg, float sx, float sy) {
        float r = rotationDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
    }
};

}  // namespace engine
