// The phone services of one run, created once at start and reached through
// Platform::Get(). The app calls Start with the command line's values and the
// frame loop calls PumpMainThread once a frame. The game sees each service
// through its SDK-shaped interface only; what a play script or a test does in
// the player's place goes through platform/controls/PlatformControls.h.
//
//   platform::StartOptions o;
//   o.seed = 7; o.configPath = "remote.json"; o.offline = false; o.dataDir = dir;
//   platform::Platform::Start(o);
//   ... each frame: platform::Platform::PumpMainThread(unscaledDt);
//   platform::Platform::Shutdown();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdScreen.h"
#include "platform/Attribution.h"
#include "platform/ConsentPlatform.h"
#include "platform/DeviceServices.h"
#include "platform/Firebase.h"
#include "platform/LocalNotifications.h"
#include "platform/MaxSdk.h"
#include "platform/MobileAds.h"
#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"
#include "platform/ServiceSettings.h"
#include "platform/Toasts.h"

namespace platform {

class AnalyticsLog;
class PlatformControls;
class SimAdNetwork;
class SimAnalytics;
class SimAppsFlyer;
class SimConsent;
class SimFacebook;
class SimFirebaseApp;
class SimMaxSdk;
class SimMobileAds;
class SimRemoteConfig;

struct StartOptions {
    std::optional<uint64_t> seed;   // --seed; none: a fresh seed
    std::string configPath;         // --config; empty: every fetch fails
    bool offline = false;           // --offline
    std::string dataDir;            // --data-dir; empty: logs kept in memory only
    // The service settings file; empty: $WOBBLE_SETTINGS, else
    // settings/services.json under $WOBBLE_SOURCE_DIR or the working dir.
    std::string settingsPath;
    std::optional<ServiceSettings> settings;  // given directly (tests)
};

class Platform {
public:
    // Replaces the services of an earlier Start.
    static Platform& Start(const StartOptions& options);
    static Platform* Get();
    static void Shutdown();
    // Frame loop, once a frame: advances the services by the frame's real
    // seconds, ends ads whose time is up and delivers due callbacks (main
    // thread ones here, SDK thread ones on their thread, waited for).
    static void PumpMainThread(double realDt);

    const ServiceSettings& settings() const { return settings_; }
    uint64_t seed() const { return seed_; }
    ServiceLoop& loop() { return *loop_; }
    Reachability& network() { return net_; }
    AdScreen& adScreen() { return screen_; }
    Toasts& toasts() { return toasts_; }
    max::MaxSdk& max();
    gma::MobileAds& mobileAds();
    ump::ConsentPlatform& consent();
    firebase::FirebaseApp& firebaseApp();
    firebase::RemoteConfig& remoteConfig();
    firebase::Analytics& firebaseAnalytics();
    AppsFlyer& appsFlyer();
    FacebookSdk& facebook();
    LocalNotifications& notifications() { return *notifications_; }
    InAppReview& review() { return *review_; }
    DeviceIntents& intents() { return intents_; }
    Vibration& vibration() { return vibration_; }

    // The app is told when a full-screen ad covers it and when it is back
    // (wire to the engine's application pause).
    void SetPauseHandler(std::function<void(bool paused)> handler);

    explicit Platform(const StartOptions& options);
    ~Platform();

private:
    // The controls answer for the player through the simulated services.
    friend class PlatformControls;

    ServiceSettings settings_;
    uint64_t seed_ = 0;
    std::unique_ptr<ServiceLoop> loop_;
    Reachability net_;
    AdScreen screen_;
    Toasts toasts_;
    std::unique_ptr<AnalyticsLog> log_;
    std::unique_ptr<SimAdNetwork> adNet_;
    std::unique_ptr<SimMaxSdk> max_;
    std::unique_ptr<SimMobileAds> gma_;
    std::unique_ptr<SimConsent> consent_;
    std::unique_ptr<SimFirebaseApp> firebaseApp_;
    std::unique_ptr<SimRemoteConfig> remoteConfig_;
    std::unique_ptr<SimAnalytics> analytics_;
    std::unique_ptr<SimAppsFlyer> appsFlyer_;
    std::unique_ptr<SimFacebook> facebook_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<InAppReview> review_;
    DeviceIntents intents_;
    Vibration vibration_;
};

}  // namespace platform
