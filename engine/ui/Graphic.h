// Base of everything a canvas draws (Image, Text): a colour, whether it
// catches the pointer, and whether masks clip it. The renderer reads the
// final colour (group alpha applied) and the corners from here.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UICanvas;

class Graphic : public Component {
public:
    // Which drawing a graphic takes: the renderer asks this of every graphic
    // every frame, and a failed cast costs type-name compares.
    enum class Kind : uint8_t { Other, Image, Text, Skeleton };
    Graphic() = default;
    Kind kind() const { return kind_; }

    Color color = Color::White();
    bool raycastTarget = true;
    bool maskable = true;  // clipped by RectMask2D parents

    // color with the alpha of the canvas groups above.
    Color finalColor() const;
    // The RectTransform of the object (added when missing).
    RectTransform* rectTransform();
    // The nearest enabled canvas above (or on) the object; null outside a canvas.
    UICanvas* canvas() const;

    // True when the canvas-space point should count as over this graphic
    // (inside its rectangle; subclasses may narrow it).
    virtual bool Raycast(Vec2 canvasPoint);

    void SetAlpha(float a) { color.a = a; }

protected:
    explicit Graphic(Kind k) : kind_(k) {}

private:
    Kind kind_ = Kind::Other;
};

// Clips the maskable graphics below it to its rectangle, for drawing and for
// the pointer alike (a scroll view's viewport).
class RectMask2D : public Component {};

}  // namespace engine
