/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle, or through
 * an image's fill amount. A pointer position becomes a fraction along the slider's rectangle and
 * then a value. Every value change ends in Set, which updates the visuals before it tells
 * listeners, so they find the widgets already in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICanvas.h"

namespace engine {

void Slider::Set(float v, bool notify) {
    // The ends may be in reverse order, for instance between SetMinValue and SetMaxValue, and
    // std::clamp needs them sorted.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0 : InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    auto axisVec = [&](float a, float other) { return vertical ? Vec2{other, a} : Vec2{a, other}; };
    if (RectTransform* f = fillRect.Get()) {
        // A reversed fill grows from the far end: 0.25 spans the anchors 0.75 to 1.
        if (reverse)
            f->SetAnchors(axisVec(1 - n, 0), axisVec(1, 1));
        else
            f->SetAnchors(axisVec(0, 0), axisVec(n, 1));
    }
    if (Image* img = fillImage.Get()) {
        img->type = Image::Type::Filled;
        img->fillMethod = vertical ? FillMethod::Vertical : FillMethod::Horizontal;
        img->fillOrigin = reverse ? 1 : 0;
        img->SetFillAmount(n);
    }
    if (RectTransform* h = handleRect.Get()) {
        float p = reverse ? 1 - n : n;
        h->SetAnchors(axisVec(p, 0), axisVec(p, 1));
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    UICanvas* canvas = nullptr;
    for (Object* o = gameObject(); o && !canvas; o = o->parent()) canvas = o->GetComponent<UICanvas>();
    if (!canvas) return;
    Vec2 cp = canvas->rootCanvas()->ScreenToCanvas(e.position);
    Vec3 local = transform().InverseTransformPoint(Vec3(cp));
    Rect r = rt->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    if (len <= 0) return;
    // r.x is negative when the pivot is inside: for a 400 wide bar with a centred pivot, local x
    // 100 gives (100 + 200) / 400 = 0.75, or 0.25 from right to left. Points beyond the bar are
    // clamped in SetNormalizedValue.
    float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
