// The dance panel, last of the build: its picker is built in both modes.
#pragma once

#include "game/builder/StepBase.h"

class StepDance : public StepBase {
public:
    StepDance() { step = ::step::dance; }
    void Init() override;
    void StartStep() override;
    void ShowStep(bool isActive) override;
    void EndStep() override;
};
