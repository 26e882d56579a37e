/*
 * Turns an object's +z toward the main camera, or along the camera's own forward, and then gives
 * locked axes their creation angles back. The rotation is built from three perpendicular axes and
 * converted to a quaternion. Apart from the settings, the only state kept between frames is the
 * angles saved in Awake.
 */
#include "game/core/Billboard.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Camera.h"

namespace Pylo::Runtime {

namespace {
using engine::Vec3;
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A length of 1e-6 or less gives the zero vector, which LookRotation tests for to detect an
// unusable direction.
Vec3 Normalized(Vec3 v) {
    float l = v.Length();
    return l > 1e-6f ? v / l : Vec3{};
}
}  // namespace

engine::Quat Billboard::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = Normalized(forward);
    if (z.Length() == 0) return engine::Quat::Identity();
    Vec3 x = Normalized(Cross(up, z));
    // For forward and up both (0, 1, 0) the first cross product is zero; this one gives x = (-1,
    // 0, 0).
    if (x.Length() == 0) x = Normalized(Cross(Vec3{0, 0, 1}, z));  // looking straight along up
    if (x.Length() == 0) x = Vec3{1, 0, 0};
    Vec3 y = Cross(z, x);
    // Rotation matrix with columns x, y, z to a quaternion.
    const float m00 = x.x, m11 = y.y, m22 = z.z;
    const float trace = m00 + m11 + m22;
    engine::Quat q;
    // The branches keep the divisor s away from zero. Forward (0, 0, -1) has trace -1, where the
    // first formula would divide by zero; m11 = 1 is the largest, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q;
}

void Billboard::Awake() { originalRotation = transform().eulerAngles(); }

void Billboard::LateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform& t = transform();
    if (billboardType == BillboardType::LookAtCamera) {
        Vec3 to = cam->transform().position() - t.position();
        // An object at the camera's own position has no direction to face and keeps its rotation.
        if (to.Length() > 1e-6f) t.SetRotation(LookRotation(to));
    } else {
        t.SetRotation(LookRotation(cam->forward()));
    }
    if (!lockX && !lockY && !lockZ) return;
    Vec3 e = t.eulerAngles();
    if (lockX) e.x = originalRotation.x;
    if (lockY) e.y = originalRotation.y;
    if (lockZ) e.z = originalRotation.z;
    t.SetEulerAngles(e);
}

}  // namespace Pylo::Runtime
