// What the build steps and picker items ask of the game that runs them: put
// a choice on the monster being built, finish a step on it, and lift it for
// the body and dance steps. The step-by-step build and the two-monster mode
// each offer it for the monster they are building.
#pragma once

#include <functional>

#include "game/data/step.h"

class IBuildGame {
public:
    virtual ~IBuildGame() = default;
    virtual void GenItem(::step s, int index) = 0;
    virtual void DoneStep(::step s) = 0;
    virtual void ChangeCharacterPostion(std::function<void()> onCompleted) = 0;
};
