/*
 * Puts the active children into equal cells and skips the work while nothing it depends on has
 * changed. LayoutNow asks LaidOut, which compares saved settings and stamps with the present ones;
 * on a difference Place moves the children and Remember saves the new state. GridSize refills
 * kids_, the list the other steps read, so it has to run before children are placed or remembered.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The children the grid places: active ones with a rectangle.
void LayoutChildren(Object* o, std::vector<RectTransform*>& out) {
    out.clear();
    for (auto& ch : o->children())
        if (ch->activeSelf())
            if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
}
RectTransform* OwnRect(Component* c) {
    auto* rt = c->gameObject()->GetComponent<RectTransform>();
    return rt ? rt : c->gameObject()->AddComponent<RectTransform>();
}
}  // namespace

void GridLayoutGroup::GridSize(int& cols, int& rows) {
    LayoutChildren(gameObject(), kids_);
    int n = static_cast<int>(kids_.size());
    // At least 1, so the divisions below never divide by zero.
    int count = std::max(1, constraintCount);
    if (n == 0) {
        cols = rows = 0;
        return;
    }
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;  // the grid keeps its width when the last row is short
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + count - 1) / count;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + count - 1) / count;
        return;
    }
    Rect r = OwnRect(this)->rect();
    if (startAxis == Axis::Horizontal) {
        // One spacing is added because the last cell needs none after it: width 320 with cells of
        // 100 and spacing 10 gives 330 / 110 = 3 columns. The small term in the next line keeps
        // rounding from losing a cell that just fits.
        float avail = r.width - padding.left - padding.right + spacing.x;
        int fit = cellSize.x + spacing.x > 0 ? static_cast<int>(std::floor(avail / (cellSize.x + spacing.x) + 1e-4f)) : n;
        // At least one column, even when a cell is wider than the rectangle.
        cols = std::clamp(fit, 1, n);
        rows = (n + cols - 1) / cols;
    } else {
        float avail = r.height - padding.top - padding.bottom + spacing.y;
        int fit = cellSize.y + spacing.y > 0 ? static_cast<int>(std::floor(avail / (cellSize.y + spacing.y) + 1e-4f)) : n;
        rows = std::clamp(fit, 1, n);
        cols = (n + rows - 1) / rows;
    }
}

Vec2 GridLayoutGroup::PreferredSize() {
    int cols, rows;
    GridSize(cols, rows);
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

// A field added to Settings must be compared here too, or changing it would not cause a new
// layout.
bool GridLayoutGroup::Settings::operator==(const Settings& o) const {
    return cellSize == o.cellSize && spacing == o.spacing && padding.left == o.padding.left &&
           padding.right == o.padding.right && padding.top == o.padding.top && padding.bottom == o.padding.bottom &&
           startCorner == o.startCorner && startAxis == o.startAxis && childAlignment == o.childAlignment &&
           constraint == o.constraint && constraintCount == o.constraintCount && fitWidth == o.fitWidth &&
           fitHeight == o.fitHeight;
}

GridLayoutGroup::Settings GridLayoutGroup::Current() const {
    // Filled by position, so the order must be that of the members of Settings.
    return {cellSize, spacing, padding, startCorner, startAxis, childAlignment, constraint, constraintCount,
            fitWidth, fitHeight};
}

// Only on an active grid: there every child switched on or off changes the
// tree's stamp, which an inactive parent's children do not.
bool GridLayoutGroup::LaidOut(RectTransform* self) const {
    // The tests on the whole grid come first, so the pointers in kids_ are followed only when the
    // tree stamp is unchanged. The sizes can differ because GridSize may have refilled kids_
    // since.
    if (!hasMade_ || !gameObject()->activeInHierarchy() || madeTree_ != Object::TreeStamp() ||
        madeSelf_ != self->layoutVersion() || placed_.size() != kids_.size() || !(made_ == Current()))
        return false;
    for (size_t i = 0; i < kids_.size(); ++i)
        if (placed_[i].layout != kids_[i]->layoutVersion() || placed_[i].stamp != kids_[i]->transform().stamp())
            return false;
    return true;
}

void GridLayoutGroup::Remember(RectTransform* self) {
    placed_.resize(kids_.size());
    for (size_t i = 0; i < kids_.size(); ++i) placed_[i] = {kids_[i]->layoutVersion(), kids_[i]->transform().stamp()};
    made_ = Current();
    madeTree_ = Object::TreeStamp();
    madeSelf_ = self->layoutVersion();
    hasMade_ = true;
}

void GridLayoutGroup::LayoutNow() {
    RectTransform* self = OwnRect(this);
    if (LaidOut(self)) return;
    Place(self);
    // After Place, so the stamps include the grid's own changes; taken earlier, they would make
    // its own work look like a change.
    Remember(self);
}

void GridLayoutGroup::Place(RectTransform* self) {
    Vec2 pref = PreferredSize();
    if (fitWidth) self->SetSizeWithCurrentAnchors(0, pref.x);
    if (fitHeight) self->SetSizeWithCurrentAnchors(1, pref.y);
    int cols, rows;
    // Counted again, because fitting may have resized the rectangle from which a flexible grid
    // counts.
    GridSize(cols, rows);  // also gathers kids_
    const std::vector<RectTransform*>& kids = kids_;
    if (kids.empty()) return;
    Rect r = self->rect();
    int n = static_cast<int>(kids.size());

    // Cells along the filling axis that are actually used (a grid of two
    // children in five columns is aligned as two wide).
    int usedCols = startAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    int usedRows = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    Vec2 required{usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                  usedRows * cellSize.y + std::max(0, usedRows - 1) * spacing.y};
    int a = static_cast<int>(childAlignment);
    // The enum runs row by row, three to a row: MiddleRight is 5, so fx = 2 * 0.5 = 1 and fy = 1 *
    // 0.5 = 0.5.
    float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;  // 0 left/top .. 1 right/bottom
    // The spare width is shared out by fx: 500 wide with 320 required leaves 180, so a centred
    // grid starts at 90.
    float startX = padding.left + (r.width - padding.left - padding.right - required.x) * fx;
    float startY = padding.top + (r.height - padding.top - padding.bottom - required.y) * fy;

    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % cols;
            y = i / cols;
        } else {
            x = i / rows;
            y = i % rows;
        }
        // Mirrored within the used cells only: with two children in five columns, child 0 goes to
        // column 1, not 4.
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) x = usedCols - 1 - x;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) y = usedRows - 1 - y;
        RectTransform* c = kids[i];
        // With both anchors on one point, the size delta is the full size.
        c->SetAnchors({0, 1}, {0, 1});
        c->SetSizeDelta(cellSize);
        Vec2 p = c->pivot();
        // Left and top count right and down from the corner, while anchored y grows upwards, hence
        // the minus below. A cell of 100 at left 110, top 0 with a centred pivot lands at (160,
        // -50).
        float left = startX + x * (cellSize.x + spacing.x);
        float top = startY + y * (cellSize.y + spacing.y);
        // Anchor reference point is the parent's top-left corner.
        c->SetAnchoredPosition({left + cellSize.x * p.x, -(top + cellSize.y * (1 - p.y))});
    }
}

}  // namespace engine
