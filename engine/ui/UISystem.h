// The canvas pass: layout of every canvas (grid layouts, then rectangles,
// parents first) and the list of graphics in draw order, which the renderer
// draws front to back reversed and the pointer tests back to front.
//
// Draw order: canvases by sortingOrder (ties: hierarchy order), a sub-canvas
// with overrideSorting as a canvas of its own; inside a canvas, hierarchy
// order (a later sibling draws over an earlier one and its children).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;
class UICanvas;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    UICanvas* canvas = nullptr;  // the canvas whose sorting places it
    UICanvas* root = nullptr;    // the root canvas it is drawn in (canvas->rootCanvas())
    int sortingOrder = 0;
    Color color;                 // final colour, group alpha applied
    std::array<Vec3, 4> corners; // canvas space: bottom-left, top-left, top-right, bottom-right
    std::array<Vec2, 4> screenCorners;  // the same in screen pixels (origin bottom-left)
    std::array<Vec3, 3> plane;   // canvas space: the object's local origin, unit x and unit y
    Rect rect;                   // its rectangle in the object's local space
    bool clipped = false;        // inside a RectMask2D
    Rect clipRect;               // canvas space, axis-aligned
    bool blocksRaycasts = true;  // the canvas groups let the pointer hit it
    // Where the walk found it: the sorting canvas it belongs to (in the order
    // the walk met them) and its place in the walk; these break sortingOrder ties.
    uint32_t group = 0, walkIndex = 0;
};

class UISystem {
public:
    // Lays out every canvas.
    static void UpdateCanvases();
    // Visible graphics (enabled, on active objects, final alpha above 0) of
    // all canvases, back to front. Runs the layout first.
    static std::vector<UIDrawItem> CollectDrawList();
    // The same into `out`, which keeps its storage: once it has grown to the
    // screen, a frame that changes nothing allocates nothing.
    static void CollectDrawList(std::vector<UIDrawItem>& out);
    // The same walk including invisible graphics (alpha 0 still catches the
    // pointer), back to front.
    static std::vector<UIDrawItem> CollectAll();
    static void CollectAll(std::vector<UIDrawItem>& out);
};

}  // namespace engine
