// The random build screen's hint for the part just rolled.
#pragma once

#include "game/data/step.h"

class ITutorialHintRandom {
public:
    virtual ~ITutorialHintRandom() = default;
    virtual void ShowTutorialHintRandom(bool shown, step part) = 0;
};
