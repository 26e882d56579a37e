/*
 * Runs the singleton base's set-up first, then a coroutine that enables logging before it raises
 * isMasterReady.
 */
#include "game/core/Master.h"

#include "engine/core/Log.h"

void Master::Initiate() {
    MonoSingleton<Master>::Initiate();
    StartCoroutine(I_Initiate());
}

engine::Routine Master::I_Initiate() {
    isMasterLoaded = false;
    isMasterReady = false;
    engine::Log::SetEnabled(true);
    isMasterReady = true;
    co_await engine::Wait::NextFrame();
}
