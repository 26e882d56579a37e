// The mouth panel of the build screen.
#pragma once

#include "game/builder/StepPartBase.h"

class StepMouth : public StepPartBase {
public:
    StepMouth() { step = ::step::mouth; }

protected:
    const char* ShowLog() const override { return ""; }
};
