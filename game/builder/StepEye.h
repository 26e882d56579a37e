// The eyes panel of the build screen.
#pragma once

#include "game/builder/StepPartBase.h"

class StepEye : public StepPartBase {
public:
    StepEye() { step = ::step::eyes; }

protected:
    const char* ShowLog() const override { return "Show Step Eyes"; }
};
