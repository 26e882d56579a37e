// The body panel: its items pop in while the monster moves up and shrinks,
// and only then does the panel take touches.
#pragma once

#include "game/builder/StepBase.h"

class StepBody : public StepBase {
public:
    StepBody() { step = ::step::body; }
    void Init() override;
    void StartStep() override;
    void ShowStep(bool isActive) override;
    void EndStep() override;
};
