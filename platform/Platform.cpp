/*
 * Holds the one running Platform, which builds the services on a shared loop, network state and
 * log, and hands them out as interfaces. Start replaces the running instance and Shutdown removes
 * it. Each frame PumpMainThread moves the ad network and toasts on, then lets the loop deliver
 * what is due.
 */
#include "platform/Platform.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/ResourceFolders.h"
#include "platform/AnalyticsLog.h"
#include "platform/SimAdNetwork.h"
#include "platform/SimAttribution.h"
#include "platform/SimConsent.h"
#include "platform/SimFirebase.h"
#include "platform/SimMaxSdk.h"
#include "platform/SimMobileAds.h"

namespace platform {

namespace {
const engine::ProcessState::Registrar kResetServices{engine::ProcessState::Stage::Run, [] { Platform::Shutdown(); }};
}  // namespace

namespace {
std::unique_ptr<Platform>& Current() {
    // Built on first use, so it does not depend on the order in which static objects in other
    // sources are initialised.
    static std::unique_ptr<Platform> p;
    return p;
}

// The first match wins: the given path, then WOBBLE_SETTINGS, both taken without checking that the
// file exists, then the source directory if the file is there, then the resource folders.
std::string FindSettingsFile(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("WOBBLE_SETTINGS")) return env;
    if (const char* src = std::getenv("WOBBLE_SOURCE_DIR")) {
        std::filesystem::path p = std::filesystem::path(src) / "settings" / "services.json";
        if (std::filesystem::exists(p)) return p.string();
    }
    if (auto found = engine::ResourceFolders::Find(std::filesystem::path("settings") / "services.json")) return found->string();
    return "settings/services.json";
}

std::string InDataDir(const std::string& dir, const char* file) {
    // An empty directory gives an empty path, which LocalNotifications takes as memory only.
    if (dir.empty()) return "";
    std::error_code ec;
    // The error code overload reports failure without throwing, so a directory that cannot be made
    // does not stop the start here.
    std::filesystem::create_directories(dir, ec);
    return (std::filesystem::path(dir) / file).string();
}
}  // namespace

Platform::Platform(const StartOptions& o) {
    // Settings passed in directly win over a path, and no file is read.
    if (o.settings) {
        settings_ = *o.settings;
    } else {
        std::string error;
        settings_ = ServiceSettings::Load(FindSettingsFile(o.settingsPath), &error);
        // A problem with the file is only logged; the start goes on with whatever Load returned.
        if (!error.empty()) engine::Log::Warning(error);
    }
    // A given seed is used even when it is 0; otherwise each start draws a new one.
    seed_ = o.seed ? *o.seed : std::random_device{}();
    net_.SetReachable(!o.offline);
    // The loop, the log and the ad network come before the services that are handed references to
    // them, so keep this order.
    loop_ = std::make_unique<ServiceLoop>();
    log_ = std::make_unique<AnalyticsLog>(InDataDir(o.dataDir, "analytics.jsonl"));
    adNet_ = std::make_unique<SimAdNetwork>(settings_.sim, *loop_, net_, screen_, seed_);
    max_ = std::make_unique<SimMaxSdk>(*adNet_);
    gma_ = std::make_unique<SimMobileAds>(*adNet_);
    consent_ = std::make_unique<SimConsent>(settings_.sim, *loop_, net_, screen_);
    firebaseApp_ = std::make_unique<SimFirebaseApp>(settings_.sim, *loop_);
    remoteConfig_ = std::make_unique<SimRemoteConfig>(*loop_, net_, o.configPath);
    analytics_ = std::make_unique<SimAnalytics>(*log_);
    appsFlyer_ = std::make_unique<SimAppsFlyer>(*log_);
    facebook_ = std::make_unique<SimFacebook>(*log_, *loop_);
    notifications_ = std::make_unique<LocalNotifications>(*loop_, settings_.sim.notificationPermissionGranted,
                                                          InDataDir(o.dataDir, "notifications.json"));
    review_ = std::make_unique<InAppReview>(*loop_, net_, settings_.sim.reviewAvailable);
}

Platform::~Platform() {
    // Stop delivering before the services the callbacks refer to go away.
    loop_->Clear();
}

Platform& Platform::Start(const StartOptions& options) {
    // The old instance is destroyed completely before the new one is built, so two never share the
    // data files. Get returns null in between.
    Current().reset();
    Current() = std::make_unique<Platform>(options);
    return *Current();
}

Platform* Platform::Get() { return Current().get(); }

void Platform::Shutdown() { Current().reset(); }

void Platform::PumpMainThread(double realDt) {
    Platform* p = Get();
    // Frames before Start or after Shutdown do nothing.
    if (!p) return;
    p->adNet_->Tick(realDt);
    p->toasts_.Tick(realDt);
    p->loop_->Pump(realDt);
}

// The handler goes to this instance's ad network, so it has to be set again after another Start.
void Platform::SetPauseHandler(std::function<void(bool)> handler) { adNet_->SetPauseHandler(std::move(handler)); }

// This reference and those below last only until the next Start or Shutdown; fetch them again
// rather than keeping them.
max::MaxSdk& Platform::max() { return *max_; }
gma::MobileAds& Platform::mobileAds() { return *gma_; }
ump::ConsentPlatform& Platform::consent() { return *consent_; }
firebase::FirebaseApp& Platform::firebaseApp() { return *firebaseApp_; }
firebase::RemoteConfig& Platform::remoteConfig() { return *remoteConfig_; }
firebase::Analytics& Platform::firebaseAnalytics() { return *analytics_; }
AppsFlyer& Platform::appsFlyer() { return *appsFlyer_; }
FacebookSdk& Platform::facebook() { return *facebook_; }

}  // namespace platform
