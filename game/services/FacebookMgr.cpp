/*
 * Activates the Facebook app at once if the SDK is already initialised; otherwise it starts the
 * SDK and activates from InitCallback. The object is kept across scene loads.
 */
#include "game/services/FacebookMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/services/ServiceBinding.h"

void FacebookMgr::Awake() {
    if (platform::Platform* p = services::Phone()) {
        auto& fb = p->facebook();
        if (fb.IsInitialized())
            fb.ActivateApp();
        else
            fb.Init(services::Bound(this, &FacebookMgr::InitCallback), services::Bound(this, &FacebookMgr::OnHideUnity));
    }
    engine::DontDestroyOnLoad(gameObject());
}

// The callback alone does not prove success, so the SDK's state is checked again before
// activation.
void FacebookMgr::InitCallback() {
    platform::Platform* p = services::Phone();
    if (p && p->facebook().IsInitialized())
        p->facebook().ActivateApp();
    else
        engine::Log::Info("Failed to Initialize the Facebook SDK");
}

void FacebookMgr::OnHideUnity(bool isGameShown) { engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f); }
