/*
 * Switches one marker's look: green with its popup while active, white without it otherwise. The
 * tick is set separately, so it stays when the step stops being active.
 */
#include "game/builder/ProgressContent.h"

void ProgressContent::ActiveStep(bool isActive) {
    if (img) img->color = isActive ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
    if (goPopup) goPopup->SetActive(isActive);
}

void ProgressContent::SetCompleteStep(bool isActive) {
    if (goComplete) goComplete->SetActive(isActive);
}

void ProgressContent::OnReset() {
    SetCompleteStep(false);
    ActiveStep(false);
}
