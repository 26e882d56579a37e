// The rectangle of a UI object inside its parent's rectangle. Anchors are
// fractions of the parent rectangle; the pivot is the point of this rectangle
// that sits at anchoredPosition from the anchor reference point; sizeDelta is
// the size beyond the anchors' span. Position, rotation and scale stay on the
// object's Transform: a tween or script moving the Transform moves the
// rectangle too (anchoredPosition follows), and setting anchoredPosition
// writes the Transform. Units are canvas units (the 1080 x 1920 reference).
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges included.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strictly: rectangles that only touch do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
    }
    static Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 mn, Vec2 mx);
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 v);
    // Size along each axis without changing the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's local space (pivot at the origin).
    Rect rect();
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners();
    // The same corners and the object's local plane in canvas space (its
    // origin, unit x and unit y: what places a picture), in one walk up the
    // parents. Returns rect(), which they come from.
    Rect GetWorldCorners(std::array<Vec3, 4>& corners, std::array<Vec3, 3>& plane);
    // Axis-aligned bounds of the world corners.
    Rect worldRect();
    // A canvas-space point inside the rotated, scaled rectangle (edges included).
    bool ContainsWorldPoint(Vec2 p);

    // Places the Transform from the anchors (parents first). Called by every
    // accessor above and by the canvas pass before drawing and hit tests.
    void Apply();
    // The parent's local rectangle (zero-sized at the origin when the parent
    // has no RectTransform).
    Rect ParentRect();

    // Moves on whenever this rectangle goes stale (its own values, a
    // parent's, or the tree above changed); different for every rectangle,
    // so a cache keyed by it can tell a new rectangle from an old one.
    uint64_t layoutVersion() const { return version_; }

    void OnParentChanged() override { MarkDirty(); }

private:
    // The rectangles are worked out once per change, not per question: a
    // change marks the rectangle and those inside it stale, nothing else.
    // A stale rectangle's children are stale too, so marking stops at the
    // first one already marked.
    void MarkDirty();
    void Refresh() {
        if (dirty_) Recompute();
    }
    void Recompute();
    void Write();
    void Place(Vec3 localPosition);
    template <class T>
    void Change(T& field, T value);

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPos_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 written_{};
    bool hasWritten_ = false;
    bool dirty_ = true;

    Rect parentRect_{}, rect_{};
    Vec2 reference_{};  // where anchoredPosition is measured from, in the parent
    uint64_t version_ = ++versions_;
    static inline uint64_t versions_ = 0;
};

}  // namespace engine
