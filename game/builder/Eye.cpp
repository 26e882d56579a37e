/*
 * Makes the picture draggable once an item is chosen and stops the dragging when the step is done
 * or reset.
 */
#include "game/builder/Eye.h"

#include "game/builder/PartSprite.h"

void Eye::GenItem(int i) {
    // A false result leaves the dragging and the box as they were.
    if (!CommonGenItem(i)) return;
    if (MoveController* m = move.Get()) m->SetAllowMove(true);
    if (auto* b = box.Get()) b->SetEnabled(true);
}

void Eye::OnDonePart() {
    if (MoveController* m = move.Get()) m->SetAllowMove(false);
    if (auto* b = box.Get()) b->SetEnabled(false);
}

void Eye::ResetToDefault() {
    ClearSprite();
    if (MoveController* m = move.Get()) m->SetAllowMove(false);
}

void Eye::ResizeBox() {
    auto* b = box.Get();
    if (!b) return;
    auto bounds = builder_detail::BoundsOf(sr.Get());
    b->size = bounds.size;
    b->offset = {bounds.size.x / 2, 0};
}
