/*
 * Slides a content rectangle within a view, by dragging and then by inertia or an elastic pull in
 * LateUpdate. Both rest on Bounds, which gives the two rectangles in the view's space, and on
 * CalculateOffset, the shift that would bring the content back to cover the view. OnBeginDrag
 * stores the starting points, OnDrag places the content relative to them, and LateUpdate measures
 * velocity during the drag, spends it afterwards and reports changes of the normalized position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICanvas.h"

namespace engine {

namespace {

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; }

// Past the edge the content follows the finger less and less.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return over;
    // Grows with over but stays below viewSize: 200 past the edge of a 1000 unit view gives (1 - 1
    // / 1.11) * 1000, about 99.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped approach to target over roughly smoothTime seconds.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float ex = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    if ((target - current > 0) == (out > target)) {  // no overshoot
        out = target;
        vel = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

// layoutVersion alone would not do: SetAnchoredPosition moves the content without marking its
// layout stale, so the Transforms' chain stamps are part of the key.
ScrollRect::BoundsKey ScrollRect::CurrentKey() {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    return {v, c, v->layoutVersion(), c ? c->layoutVersion() : 0, v->transform().ChainStamp(),
            c ? c->transform().ChainStamp() : 0};
}

void ScrollRect::Bounds(Rect& view, Rect& cb) {
    if (CurrentKey() == boundsKey_) {
        view = view_;
        cb = contentBounds_;
        return;
    }
    RectTransform* v = View();
    view = v->rect();
    RectTransform* c = content.Get();
    if (!c) {
        // Without content the bounds equal the view, so no offset arises and nothing is hidden.
        cb = view;
        boundsKey_ = CurrentKey();
        view_ = view;
        contentBounds_ = cb;
        return;
    }
    auto corners = c->GetWorldCorners();
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& p : corners) {
        Vec2 l = v->transform().InverseTransformPoint(p).xy();
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Content smaller than the view is widened to it, so it has nowhere to scroll. The pivot
        // shares out the excess: 400 units in a 1000 unit view with pivot 1 gain all 600 at the
        // min side, which keeps the max edge where it is.
        float excess = Axis(view.size(), a) - (Axis(mx, a) - Axis(mn, a));
        if (excess > 0) {
            SetAxis(mn, a, Axis(mn, a) - excess * Axis(pivot, a));
            SetAxis(mx, a, Axis(mx, a) + excess * (1 - Axis(pivot, a)));
        }
    }
    cb = Rect::MinMax(mn, mx);
    boundsKey_ = CurrentKey();  // after the work: placing the rectangles may have moved them
    view_ = view;
    contentBounds_ = cb;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 off{};
    if (movementType == MovementType::Unrestricted) return off;
    Rect view, cb;
    Bounds(view, cb);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float mn = Axis(cb.min(), a) + Axis(delta, a), mx = Axis(cb.max(), a) + Axis(delta, a);
        // With the view at -500 to 500 and the content at -480 to 1520 the offset is -20. Bounds
        // makes the content at least as large as the view, so a gap shows at one end at most.
        if (mn > Axis(view.min(), a))
            SetAxis(off, a, Axis(view.min(), a) - mn);
        else if (mx < Axis(view.max(), a))
            SetAxis(off, a, Axis(view.max(), a) - mx);
    }
    return off;
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
}

Vec2 ScrollRect::normalizedPosition() {
    Rect view, cb;
    Bounds(view, cb);
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        // With the view at 0 to 1000 and the content at -250 to 1250, 500 units are hidden and 250
        // of them lie before the view, which gives 0.5. When nothing is hidden the division is
        // skipped and the answer is one of the two ends.
        float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
        float v = hidden <= 0 ? (Axis(view.min(), a) > Axis(cb.min(), a) ? 1.0f : 0.0f)
                              : (Axis(view.min(), a) - Axis(cb.min(), a)) / hidden;
        SetAxis(out, a, v);
    }
    return out;
}

void ScrollRect::SetNormalizedAxis(int a, float v) {
    RectTransform* c = content.Get();
    if (!c) return;
    Rect view, cb;
    Bounds(view, cb);
    float hidden = Axis(cb.size(), a) - Axis(view.size(), a);
    // The inverse of normalizedPosition: v = 1 with 500 hidden units puts the content's min edge
    // 500 before the view's. v is not clamped, and the horizontal and vertical flags are not
    // consulted.
    float wantMin = Axis(view.min(), a) - v * hidden;
    float shift = wantMin - Axis(cb.min(), a);
    if (std::fabs(shift) < 1e-5f) return;
    Vec2 p = c->anchoredPosition();
    SetAxis(p, a, Axis(p, a) + shift);
    c->SetAnchoredPosition(p);
    velocity = {};
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedAxis(0, v.x);
    SetNormalizedAxis(1, v.y);
}

bool ScrollRect::LocalPoint(const PointerEventData& e, Vec2& out) {
    UICanvas* canvas = nullptr;
    for (Object* o = gameObject(); o && !canvas; o = o->parent()) canvas = o->GetComponent<UICanvas>();
    if (!canvas) return false;
    Vec2 cp = canvas->rootCanvas()->ScreenToCanvas(e.position);
    out = View()->transform().InverseTransformPoint(Vec3(cp)).xy();
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // From where the finger went down, so the content tracks it exactly
    // (the drag threshold's worth of movement is not lost).
    PointerEventData atPress = e;
    atPress.position = e.pressPosition;
    // Without a canvas dragging_ stays false, so OnDrag ignores the rest of the gesture.
    if (!LocalPoint(atPress, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    velocity = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!LocalPoint(e, local)) return;
    // Measured from the start of the drag instead of added up frame by frame, so movement held
    // back at an edge does not shift the content against the finger later.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 cur = content->anchoredPosition();
    Vec2 off = CalculateOffset(pos - cur);
    pos += off;
    if (movementType == MovementType::Elastic) {
        Rect view, cb;
        Bounds(view, cb);
        // pos already sits on the edge here. An offset of -200 in a 1000 unit view has RubberDelta
        // return about -99, and subtracting that leaves the content 99 past the edge.
        if (off.x != 0) pos.x -= RubberDelta(off.x, view.width);
        if (off.y != 0) pos.y -= RubberDelta(off.y, view.height);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt below.
    if (dt <= 0) return;
    Vec2 off = CalculateOffset({});
    if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = Axis(velocity, a);
            if (movementType == MovementType::Elastic && Axis(off, a) != 0) {
                // v starts from the current velocity, so a fling that runs past the edge carries
                // on into the pull back without a jolt.
                float p = SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(off, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(pos, a, p);
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a velocity
                // of 1000 is down to 135 after one second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(pos, a, Axis(pos, a) + v * dt);
            } else {
                v = 0;
            }
            SetAxis(velocity, a, v);
        }
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentPosition(pos);
    }
    Vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrev_) {
        Vec2 nv = (now - prevPosition_) / dt;
        // Blends in a share of the newest speed, 0.2 of it at a dt of 0.02, so one uneven frame
        // does not decide the fling.
        velocity = Vec2::Lerp(velocity, nv, std::min(1.0f, dt * 10));
    }
    prevPosition_ = now;
    hasPrev_ = true;
    Vec2 n = normalizedPosition();
    if (!(n == lastNormalized_)) {
        bool first = lastNormalized_.x < 0;
        lastNormalized_ = n;
        if (!first) onValueChanged.Invoke(n);
    }
}

}  // namespace engine
