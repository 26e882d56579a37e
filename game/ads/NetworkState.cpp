/*
 * Asks the platform services about the network and opens the settings page, coping with a device
 * that has none.
 */
#include "game/ads/NetworkState.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/services/ServiceBinding.h"
#include "game/core/FrameWorkUtility.h"

namespace netstate {

bool Reachable() {
    platform::Platform* p = services::Phone();
    // A missing platform answers true before p is used.
    return !p || p->network().IsReachable();
}

void OpenWifiSettings() {
    // Called from button clicks, so an exception is logged here and does not reach the click
    // handler.
    try {
        platform::Platform* p = services::Phone();
        if (!p) {
            engine::Log::Warning("No device to open android.settings.WIFI_SETTINGS on");
            return;
        }
        // The stand-in's settings intent covers the Wi-Fi page too.
        p->intents().OpenAppSettings();
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

}  // namespace netstate
