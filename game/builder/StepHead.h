// The head panel of the build screen.
#pragma once

#include "game/builder/StepPartBase.h"

class StepHead : public StepPartBase {
public:
    StepHead() { step = ::step::head; }

protected:
    const char* ShowLog() const override { return "Show Step Head"; }
};
