// The root of a UI tree: a screen-space overlay canvas of the 1080 x 1920
// reference size, letterboxed into any screen (scaleFactor = the smaller of
// the two screen/reference ratios). Inside, canvas space has its origin at
// the canvas's bottom-left corner, y up, in reference units.
//
// (Named UICanvas because engine::Canvas is the software rasteriser.)
//
// A canvas below another is a sub-canvas: it draws with its parent unless
// overrideSorting is set, in which case its own sortingOrder places it among
// the root canvases.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class UICanvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;
    bool overrideSorting = false;  // sub-canvases only

    void Awake() override;

    bool isRootCanvas() const;
    // The outermost enabled canvas above (or at) this one.
    UICanvas* rootCanvas();
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Screen offset of the canvas's bottom-left corner (the letterbox bar).
    Vec2 screenOffset() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Canvas units to screen pixels worked out once for many points, each
    // mapped exactly as CanvasToScreen maps it.
    struct ScreenMap {
        Vec2 offset;
        float scale = 1;
        Vec2 operator()(Vec2 canvas) const { return offset + canvas * scale; }
    };
    ScreenMap screenMap() const;
    // The order the canvas draws in among canvases: its own, or for a plain
    // sub-canvas its parent's.
    int effectiveSortingOrder();

    // Sets the root rectangle to the reference size with its centre at the
    // middle of canvas space (root canvases only).
    void FitRoot();
    RectTransform* rectTransform();
};

}  // namespace engine
