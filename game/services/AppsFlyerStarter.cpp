/*
 * Initialises AppsFlyer with the configured key and app id before starting it, and keeps its
 * object across scene loads.
 */
#include "game/services/AppsFlyerStarter.h"

#include "engine/core/Object.h"
#include "game/services/ServiceBinding.h"

void AppsFlyerStarter::Awake() {
    if (platform::Platform* p = services::Phone()) {
        p->appsFlyer().InitSDK(p->settings().appsFlyerDevKey, p->settings().appsFlyerAppId);
        p->appsFlyer().StartSDK();
    }
    engine::DontDestroyOnLoad(gameObject());
}
