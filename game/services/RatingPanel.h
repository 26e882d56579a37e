// The rating sheet as a pop-in panel (the beat-mixing stage asks with it).
#pragma once

#include "engine/core/Ref.h"
#include "game/core/PyloPanel.h"
#include "game/services/RateManager.h"

class RatingPanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<Vexo::Rate::RateManager> rateManager;

    using PyloPanel::Show;
    void Show() override;
    void Hide(bool isDestroy = false) override;
};
