/*
 * Runs the dance panel without consulting the random mode, so its items are reset at the end in
 * that mode too.
 */
#include "game/builder/StepDance.h"

void StepDance::Init() {
    StepBase::Init();
    BuildPicker();
}

void StepDance::StartStep() {
    HideHint();
    ShowFrozen();
    ShowItems(true);
    Unfreeze();
}

void StepDance::ShowStep(bool isActive) {
    FadePanel(isActive, 0.2f);
    ShowItems(isActive);
}

void StepDance::EndStep() {
    StepBase::EndStep();
    ResetItems();
}
