/*
 * Forwards a press to onDown, testing it first because calling an empty std::function throws.
 */
#include "game/mixbeat/AddSlotBtn.h"

void AddSlotBtn::OnPointerDown(engine::PointerEventData&) {
    if (onDown) onDown();
}
