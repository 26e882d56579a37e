/*
 * Turns a unit quaternion back into Euler angles in degrees, each wrapped into 0..360.
 */
#include "engine/core/Math.h"

namespace engine {

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input, so -30 arrives here as -30 and leaves as 330.
    if (a < 0) a += 360.0f;
    // Rounding noise just below a full turn, such as 359.9999, becomes 0.
    if (a >= 359.9995f) a = 0;
    return a;
}
}  // namespace

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: fold z into y.
        ex = std::copysign(90.0f, sinX);
        // With x at +90 only y - z can be recovered, at -90 only y + z; that one angle goes into
        // y.
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
