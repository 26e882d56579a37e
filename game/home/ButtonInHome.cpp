/*
 * Tints the frame and icon and stops both taps and shine, skipping references left unset.
 */
#include "game/home/ButtonInHome.h"

void ButtonInHome::Lock() {
    if (auto* i = imgFrame.Get()) i->color = _blockColor;
    if (auto* i = imgIcon.Get()) i->color = _blockColor;
    if (auto* b = button.Get()) b->interactable = false;
    if (auto* e = effect.Get()) e->SetEnabled(false);
}
