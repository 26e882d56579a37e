// The message of the beat-mixing stage's battle button while a slot is
// still empty: the battle needs every slot filled.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"

class UnlockBattlePanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnClose, btnOK;
    engine::Ref<engine::Object> objNative;

    void Start() override;
    void Show() override;
    void Hide(bool isDestroy = false) override;
};
