// A content rectangle dragged inside a viewport, with inertia after the
// finger lifts, and either an elastic pull back past the edges or a hard
// clamp. normalizedPosition is 0 at the left/bottom end and 1 at the
// right/top end along each axis.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // own rectangle when unset
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;      // seconds to settle back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Vec2 velocity{};              // canvas units per second
    UIEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override { dragging_ = false; velocity = {}; }

private:
    RectTransform* View();
    // Bounds in the viewport's space: the view and the content (the content
    // widened to the view where smaller, around its pivot).
    void Bounds(Rect& view, Rect& contentBounds);
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 p);
    void SetNormalizedAxis(int axis, float v);
    bool LocalPoint(const PointerEventData& e, Vec2& out);

    // The last bounds and what they were worked out from: they stay while
    // nothing they depend on has moved or changed.
    struct BoundsKey {
        const RectTransform* view = nullptr;
        const RectTransform* content = nullptr;
        uint64_t viewLayout = 0, contentLayout = 0, viewChain = 0, contentChain = 0;
        bool operator==(const BoundsKey&) const = default;
    };
    BoundsKey CurrentKey();
    BoundsKey boundsKey_{};
    Rect view_{}, contentBounds_{};

    bool dragging_ = false;
    Vec2 pointerStart_{}, contentStart_{}, prevPosition_{};
    bool hasPrev_ = false;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine
