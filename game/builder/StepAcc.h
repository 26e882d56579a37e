// The acc panel of the build screen.
#pragma once

#include "game/builder/StepPartBase.h"

class StepAcc : public StepPartBase {
public:
    StepAcc() { step = ::step::acc; }

protected:
    const char* ShowLog() const override { return ""; }
};
