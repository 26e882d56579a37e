/*
 * Ties dragging to the choice of a mouth: GenItem turns on movement and the collider once the
 * shared steps succeed, and OnDonePart turns both off.
 */
#include "game/builder/Mouth.h"

#include "game/builder/PartSprite.h"

void Mouth::GenItem(int i) {
    if (!CommonGenItem(i)) return;
    if (MoveController* m = move.Get()) m->SetAllowMove(true);
    if (auto* c = col.Get()) c->SetEnabled(true);
}

void Mouth::OnDonePart() {
    if (MoveController* m = move.Get()) m->SetAllowMove(false);
    if (auto* c = col.Get()) c->SetEnabled(false);
}

void Mouth::ResetToDefault() {
    ClearSprite();
    if (MoveController* m = move.Get()) m->SetAllowMove(true);
}

void Mouth::ResizeBox() {
    auto* c = col.Get();
    if (!c) return;
    auto bounds = builder_detail::BoundsOf(sr.Get());
    // A 200x100 picture at 100 pixels per unit with a centred pivot gives a 2x1 box at offset 0;
    // no picture gives an empty box.
    c->size = bounds.size;
    c->offset = bounds.center;
}
