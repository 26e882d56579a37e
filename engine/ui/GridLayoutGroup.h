// Lays the active children (those with a RectTransform) out in a grid of
// equal cells inside the padding, filling rows (or columns) from a start
// corner. Children get top-left anchors and the cell size. It lays out in
// the canvas pass, or at once with LayoutNow; either does nothing while what
// it lays out from is as it left it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    RectOffset padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Grow this rectangle to hold every cell (a scroll view's content).
    bool fitWidth = false, fitHeight = false;

    void LayoutNow();
    // Columns and rows the active children take.
    void GridSize(int& columns, int& rows);
    // Size that holds every cell with padding and spacing.
    Vec2 PreferredSize();

private:
    // The settings a layout is made from, compared whole.
    struct Settings {
        Vec2 cellSize, spacing;
        RectOffset padding;
        Corner startCorner;
        Axis startAxis;
        TextAnchor childAlignment;
        Constraint constraint;
        int constraintCount;
        bool fitWidth, fitHeight;
        bool operator==(const Settings& o) const;
    };
    Settings Current() const;
    // True when the last layout was made from what is there now (the same
    // settings, tree, rectangle, and children nobody moved or resized since),
    // so laying out again would change nothing.
    bool LaidOut(RectTransform* self) const;
    void Remember(RectTransform* self);
    void Place(RectTransform* self);

    std::vector<RectTransform*> kids_;  // kept between frames so a layout allocates nothing
    struct Placed {
        uint64_t layout, stamp;  // the child's layoutVersion and Transform stamp after the layout
    };
    std::vector<Placed> placed_;
    Settings made_{};
    uint64_t madeTree_ = 0, madeSelf_ = 0;
    bool hasMade_ = false;
};

}  // namespace engine
