// An orthographic camera looking down +z. Its view is 2 * orthographicSize
// world units high and aspect times that wide, centred on its position. It
// draws into the screen's design area (the letterbox of Screen), so its
// aspect is the design's unless set. Screen points are pixels from the
// bottom-left corner of the whole screen, with z the distance in front of
// the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::Hex(0x314D79);
    int depth = 0;  // cameras draw in ascending depth

    // The first enabled camera of an active object tagged "MainCamera"; when
    // none is tagged, the first enabled camera at all (a scene with one
    // camera needs no tag). Null when there is none.
    static Camera* main();

    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a; }  // <= 0: follow the screen
    // The size of the area it draws to, in pixels, and that area's
    // bottom-left corner on the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    Vec2 pixelOffset() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point, along the view direction.
    Ray ScreenPointToRay(Vec3 screen) const;
    Vec3 forward() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspectOverride_ = 0;
};

}  // namespace engine
