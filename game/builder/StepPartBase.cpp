/*
 * Runs the steps the part panels share; in the random mode the icons are still filled, but no
 * picker is built or reset.
 */
#include "game/builder/StepPartBase.h"

#include "engine/core/Log.h"
#include "game/data/UserData.h"

void StepPartBase::Init() {
    StepBase::Init();
    FillIcons();
    if (!UserData::IsMixRandomMode) BuildPicker();
}

void StepPartBase::StartStep() {
    StepBase::StartStep();
    HideHint();
}

void StepPartBase::ShowStep(bool isActive) {
    // This mode built no picker, so there is nothing to fade or show.
    if (UserData::IsMixRandomMode) return;
    FadePanel(isActive, 0.2f);
    ShowItems(isActive);
    if (isActive && *ShowLog()) engine::Log::Info(ShowLog());
}

void StepPartBase::EndStep() {
    StepBase::EndStep();
    if (!UserData::IsMixRandomMode) ResetItems();
}
