/*
 * Sets the lens size first, because the half extents that limit the camera's position are computed
 * from it.
 */
#include "game/home/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Camera.h"

void CameraRig::Apply() {
    engine::Camera* cam = gameObject()->GetComponent<engine::Camera>();
    if (!cam) return;
    if (std::isfinite(orthographicSize) && orthographicSize > 0) cam->orthographicSize = orthographicSize;
    engine::Object* target = follow.Get();
    if (!target) return;
    engine::Vec3 want = target->transform().position();
    const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
    // Limits the view centre on one axis. For a region of -20..20 and a half extent of 5.5, the
    // centre stays within -14.5..14.5. The size test comes before the clamp, whose lower bound
    // would otherwise exceed its upper one.
    auto keep = [](float v, float half, float lo, float hi) {
        if (!std::isfinite(v)) v = (lo + hi) / 2;
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::clamp(v, lo + half, hi - half);
    };
    engine::Vec3 at = cam->transform().position();
    at.x = keep(want.x, halfW, confineMin.x, confineMax.x);
    at.y = keep(want.y, halfH, confineMin.y, confineMax.y);
    cam->transform().SetPosition(at);
}
