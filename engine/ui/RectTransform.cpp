/*
 * Works out a UI rectangle from its anchors and its parent's rectangle, and keeps the object's
 * Transform in step with it. Reads go through Apply, which recomputes a stale rectangle after its
 * parents, then either adopts a Transform moved from outside as the new anchoredPos_ or puts the
 * anchored position back. Setters run Apply first, so such a move is not lost, then store the
 * value and let Write place the Transform. written_ is the position last put there, and a
 * difference from it is the only sign of an outside move.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// The version moves on only when a clean rectangle turns stale; further changes before the next
// Recompute share it. Stopping early is sound because Recompute brings the parent up to date
// first, so no clean child is left under a stale parent.
void RectTransform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    version_ = ++versions_;
    for (auto& ch : gameObject()->children())
        if (auto* rt = ch->GetComponent<RectTransform>()) rt->MarkDirty();
}

void RectTransform::Recompute() {
    Object* p = gameObject()->parent();
    RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (prt) {
        prt->Apply();  // parents first, each once
        parentRect_ = prt->rect_;
    } else {
        parentRect_ = {};
    }
    const Rect& pr = parentRect_;
    // For a parent with x -540 and width 1080, anchors 0 to 0.5, sizeDelta -20 and pivot 0.5, the
    // width is 540 - 20 = 520, rect_.x is -260, and the reference lies midway between -540 and 0,
    // at -270.
    Vec2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Vec2 a0{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 a1{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    reference_ = {Lerp(a0.x, a1.x, pivot_.x), Lerp(a0.y, a1.y, pivot_.y)};
    dirty_ = false;
}

Rect RectTransform::ParentRect() {
    Refresh();
    return parentRect_;
}

void RectTransform::Apply() {
    Vec3 lp = transform().localPosition();
    // Clean and where it was put: nothing to work out, adopt or write.
    if (!dirty_ && hasWritten_ && lp.x == written_.x && lp.y == written_.y) return;
    Refresh();
    lp = transform().localPosition();
    // Someone moved the Transform itself (a tween, a script): adopt it.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPos_ = Vec2{lp.x, lp.y} - reference_;
    // Before the first placement there is no written_ to compare with: a non-zero position counts
    // as set on purpose and wins over anchoredPos_, while zero counts as untouched.
    if (!hasWritten_ && (lp.x != 0 || lp.y != 0)) anchoredPos_ = Vec2{lp.x, lp.y} - reference_;
    Place(lp);
}

// Does not look for an outside move but overwrites it, so callers run Apply beforehand.
void RectTransform::Write() {
    Refresh();
    Place(transform().localPosition());
}

void RectTransform::Place(Vec3 lp) {
    Vec2 want = reference_ + anchoredPos_;
    transform().SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

template <class T>
void RectTransform::Change(T& field, T value) {
    Apply();  // take over any direct Transform move first
    if (!(field == value)) {
        field = value;
        MarkDirty();
    }
    Write();
}

Vec2 RectTransform::anchoredPosition() {
    Apply();
    return anchoredPos_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Apply();
    anchoredPos_ = v;  // moves the rectangle, not its size: no layout change
    Write();
}

void RectTransform::SetAnchorMin(Vec2 v) { Change(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vec2 v) { Change(anchorMax_, v); }
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) {
    Change(anchorMin_, mn);
    Change(anchorMax_, mx);
}
void RectTransform::SetSizeDelta(Vec2 v) { Change(sizeDelta_, v); }
void RectTransform::SetPivot(Vec2 v) { Change(pivot_, v); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Apply();
    const Rect& pr = parentRect_;
    Vec2 d = sizeDelta_;
    // Solves the size formula in Recompute for sizeDelta: size 1000 under a 1080 wide parent with
    // anchors 0 to 1 gives -80.
    if (axis == 0)
        d.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        d.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    Change(sizeDelta_, d);
}

Rect RectTransform::rect() {
    Apply();
    return rect_;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    Rect r = rect();
    // One walk up the parents for all four (the same results as one each).
    std::array<Vec3, 4> c{Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
                          Vec3{r.xMax(), r.yMin(), 0}};
    transform().TransformPoints(c.data(), c.size());
    return c;
}

Rect RectTransform::GetWorldCorners(std::array<Vec3, 4>& corners, std::array<Vec3, 3>& plane) {
    Rect r = rect();
    Vec3 p[7] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0},
                 {0, 0, 0},           {1, 0, 0},           {0, 1, 0}};
    transform().TransformPoints(p, 7);
    std::copy(p, p + 4, corners.begin());
    std::copy(p + 4, p + 7, plane.begin());
    return r;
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
        // The cross product tells which side of the edge the point is on. Inside, the signs agree;
        // either sign will do, so a mirrored rectangle works too.
        float s = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (s > 1e-4f) pos = true;
        if (s < -1e-4f) neg = true;
    }
    if (pos && neg) return false;
    Vec2 e1 = c[1].xy() - c[0].xy(), e2 = c[3].xy() - c[0].xy();
    return std::abs(e1.x * e2.y - e1.y * e2.x) > 1e-9f;  // a collapsed rect holds nothing
}

}  // namespace engine
