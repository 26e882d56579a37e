// Routes touches to UI graphics and, below every canvas, to 2D colliders
// seen through the main camera. Once per frame (the Input phase) it reads
// Input and, per finger: press, release, click, begin drag / drag / end drag,
// drop, and enter / exit as the finger moves over objects.
//
// The target is the topmost raycastTarget graphic under the finger whose
// canvas groups block raycasts (alpha 0 still blocks); no graphic -> the
// nearest collider on the camera's ray. A click needs press and release on
// the same handler without moving beyond dragThreshold.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Object;
struct UIDrawItem;

class EventSystem {
public:
    // Screen pixels a finger must move before a drag begins (and a click is off).
    static inline float dragThreshold = 10;
    // Colliders catch the pointer when no UI does.
    static inline bool raycastWorld = true;
    static inline LayerMask worldLayerMask = LayerMask::All();
    static inline float worldRayDistance = std::numeric_limits<float>::infinity();
    // Off: Process does nothing (a popup that freezes all input).
    static inline bool enabled = true;

    // One frame of routing; the frame loop calls it in the Input phase.
    static void Process();
    // Everything under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // The same against a list UISystem::CollectAll made, for tools asking
    // about many points of one screen that has not moved since.
    static std::vector<RaycastResult> RaycastAll(Vec2 screen, const std::vector<UIDrawItem>& items);
    static RaycastResult Raycast(Vec2 screen);
    // Whether the finger (any, for -1) is over a UI graphic.
    static bool IsPointerOverUI(int pointerId = -1);
    // Screen point at the centre of an object (its rectangle or collider),
    // for tools that tap objects by name. False when it has neither.
    static bool ScreenPointOf(Object* o, Vec2& screen);
    // The same without laying out the canvases first: for a walk over many
    // objects after one UISystem::UpdateCanvases, which lays out the whole
    // screen each time it is called.
    static bool LaidOutScreenPointOf(Object* o, Vec2& screen);
    // Tests: forget every finger's state (no events are sent).
    static void Reset();
};

}  // namespace engine
