// The boot component: switches the log on and flags itself ready.
#pragma once

#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"

class Master : public Pylo::Runtime::MonoSingleton<Master> {
public:
    bool isMasterLoaded = false;
    bool isMasterReady = false;

    void Initiate() override;

private:
    engine::Routine I_Initiate();
};
