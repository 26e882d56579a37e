// What the head, eyes, mouth and accessory panels share: a picker built from
// the catalogue (skipped in the random mode, which rolls these parts), a 0.2 s
// fade in and out, and reset marks when the step ends.
#pragma once

#include "game/builder/StepBase.h"

class StepPartBase : public StepBase {
public:
    void Init() override;
    void StartStep() override;
    void ShowStep(bool isActive) override;
    void EndStep() override;

protected:
    // Logged when the panel shows; empty logs nothing.
    virtual const char* ShowLog() const { return ""; }
};
