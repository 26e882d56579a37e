/*
 * Keeps the enabled cameras in a list from which the main one is picked, and converts points
 * between screen pixels, viewport fractions and world space. Screen and viewport are related
 * through the design area of Screen, viewport and world through the camera's position, rotation,
 * orthographicSize and aspect. The direct screen and world conversions chain those two steps, and
 * z passes through the screen step unchanged.
 */
#include "engine/physics/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Screen.h"

namespace engine {

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* any = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        // Only remembered, not returned: a tagged camera later in the list still wins.
        if (!any) any = c;
    }
    return any;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    return Screen::kDesignWidth / Screen::kDesignHeight;
}
int Camera::pixelWidth() const { return static_cast<int>(std::lround(Screen::DesignSize().x)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(Screen::DesignSize().y)); }
Vec2 Camera::pixelOffset() const { return Screen::DesignOffset(); }

Vec3 Camera::forward() const { return transform().rotation().Rotate({0, 0, 1}); }

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    // Half extents of the view. With orthographicSize 5, v.y = 1 gives (1 - 0.5) * 2 * 5 = 5 units
    // above the centre.
    float h = orthographicSize, w = orthographicSize * aspect();
    Vec3 local{(v.x - 0.5f) * 2 * w, (v.y - 0.5f) * 2 * h, v.z};
    // Position and rotation only: a camera's scale does not zoom it.
    return transform().position() + transform().rotation().Rotate(local);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().Inverse().Rotate(world - transform().position());
    float h = orthographicSize, w = orthographicSize * aspect();
    // A view without height or width cannot be divided by, so every point lands in its middle.
    if (h == 0 || w == 0) return {0.5f, 0.5f, local.z};
    return {local.x / (2 * w) + 0.5f, local.y / (2 * h) + 0.5f, local.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Vec2 off = pixelOffset(), size = Screen::DesignSize();
    return {(s.x - off.x) / size.x, (s.y - off.y) / size.y, s.z};
}
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    const Vec2 off = pixelOffset(), size = Screen::DesignSize();
    return {off.x + v.x * size.x, off.y + v.y * size.y, v.z};
}
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ScreenPointToRay(Vec3 s) const {
    // The projection is parallel: the screen point moves only the origin, never the direction.
    return {ScreenToWorldPoint({s.x, s.y, nearClipPlane}), forward()};
}

}  // namespace engine
