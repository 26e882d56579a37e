// The one-time message on the third monster drop: seven monsters fill the
// stage and open the dance battle.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"

class PanelMess7Monster : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Pylo::Runtime::PyloButton> _btnOk;
    void Start() override;
};
