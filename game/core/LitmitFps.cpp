/*
 * Keeps the first copy alive across scene loads and applies its settings; a later copy returns
 * before it can change them.
 */
#include "game/core/LitmitFps.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void LitmitFps::Awake() {
    if (!instance) instance = this;
    if (instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(instance->gameObject());
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(targetFrameRate);
    engine::Log::SetEnabled(logEnable);
}
