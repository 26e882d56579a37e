#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

Rect RectTransform::ParentRect() {
    Object* p = gameObject()->parent();
    if (!p) return {};
    auto* prt = p->GetComponent<RectTransform>();
    return prt ? prt->rect() : Rect{};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
    Vec2 a0{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 a1{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {Lerp(a0.x, a1.x, pivot_.x), Lerp(a0.y, a1.y, pivot_.y)};
}

void RectTransform::Apply() {
    Rect pr = ParentRect();  // applies the parents first
    Vec3 lp = transform().localPosition();
    Vec2 ref = AnchorReference(pr);
    // Someone moved the Transform itself (a tween, a script): adopt it.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPos_ = Vec2{lp.x, lp.y} - ref;
    if (!hasWritten_ && (lp.x != 0 || lp.y != 0)) anchoredPos_ = Vec2{lp.x, lp.y} - ref;
    Vec2 want = ref + anchoredPos_;
    transform().SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

void RectTransform::Write() {
    Rect pr = ParentRect();
    Vec3 lp = transform().localPosition();
    Vec2 want = AnchorReference(pr) + anchoredPos_;
    transform().SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

Vec2 RectTransform::anchoredPosition() {
    Apply();
    return anchoredPos_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Apply();  // take over any direct Transform move first
    anchoredPos_ = v;
    Write();
}

void RectTransform::SetAnchorMin(Vec2 v) { Apply(); anchorMin_ = v; Write(); }
void RectTransform::SetAnchorMax(Vec2 v) { Apply(); anchorMax_ = v; Write(); }
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) { Apply(); anchorMin_ = mn; anchorMax_ = mx; Write(); }
void RectTransform::SetSizeDelta(Vec2 v) { Apply(); sizeDelta_ = v; Write(); }

void RectTransform::SetPivot(Vec2 v) { Apply(); pivot_ = v; Write(); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Apply();
    Rect pr = ParentRect();
    if (axis == 0)
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    Write();
}

Rect RectTransform::rect() {
    Apply();
    Rect pr = ParentRect();
    Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() {
    auto c = GetWorldCorners();
    Vec2 mn = c[0].xy(), mx = c[0].xy();
    for (auto& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::MinMax(mn, mx);
}

bool RectTransform::ContainsWorldPoint(Vec2 p) {
    auto c = GetWorldCorners();
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i].xy(), b = c[(i + 1) % 4].xy();
        float s = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (s > 1e-4f) pos = true;
        if (s < -1e-4f) neg = true;
    }
    if (pos && neg) return false;
    Vec2 e1 = c[1].xy() - c[0].xy(), e2 = c[3].xy() - c[0].xy();
    return std::abs(e1.x * e2.y - e1.y * e2.x) > 1e-9f;  // a collapsed rect holds nothing
}

}  // namespace engine
