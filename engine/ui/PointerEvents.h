// What the pointer event system tells components. A component implements
// the handler interfaces it wants; an event goes to the first object up the
// parent chain from the one under the pointer that has such a handler, and
// there to every enabled component implementing it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;
class Graphic;
class Collider2D;

struct RaycastResult {
    Object* gameObject = nullptr;
    Graphic* graphic = nullptr;     // a UI hit
    Collider2D* collider = nullptr; // a world hit through the main camera
    Vec2 canvasPosition{};          // the point in canvas units
    Vec3 worldPosition{};           // world hits: the point on the collider's plane
    int sortingOrder = 0;
    explicit operator bool() const { return gameObject != nullptr; }
};

// Valid during the call only: objects may be gone by the next frame.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};       // screen pixels
    Vec2 delta{};          // screen pixels since the previous frame
    Vec2 pressPosition{};  // screen pixels where the press began
    Vec2 canvasPosition{}; // position on the reference canvas
    Vec2 canvasDelta{};    // delta in reference canvas units
    Object* pointerEnter = nullptr;
    Object* pointerPress = nullptr;    // the object that took the press
    Object* rawPointerPress = nullptr; // the object under the pointer at the press
    Object* pointerDrag = nullptr;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    int button = 0;
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Released over this object while dragging something.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace engine
