/*
 * Runs the body panel: items show at once on a frozen panel, and touches come back only through
 * the callback handed to the character's position change.
 */
#include "game/builder/StepBody.h"

#include "game/builder/IBuildGame.h"
#include "game/core/Plug.h"
#include "game/data/UserData.h"

void StepBody::Init() {
    StepBase::Init();
    FillIcons();
    if (!UserData::IsMixRandomMode) BuildPicker();
}

void StepBody::StartStep() {
    HideHint();
    ShowFrozen();
    ShowItems(true);
    engine::Ref<StepBody> self(this);
    const bool random = UserData::IsMixRandomMode;
    if (IBuildGame* game = Plug<IBuildGame>::Get())
        game->ChangeCharacterPostion([self, random] {
            // The panel may be gone when the callback runs, so its Ref is tested; in the random
            // mode it stays frozen.
            if (StepBody* s = self.Get(); s && !random) s->Unfreeze();
        });
}

void StepBody::ShowStep(bool isActive) {
    FadePanel(isActive, 0.2f);
    ShowItems(isActive);
}

void StepBody::EndStep() {
    StepBase::EndStep();
    if (!UserData::IsMixRandomMode) ResetItems();
}
