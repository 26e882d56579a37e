// A headless world with the phone services and the service managers on one
// persistent object, the way the app sets them up before the first scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigControl.h"
#include "platform/LocalClock.h"
#include "platform/AnalyticsLog.h"
#include "platform/Platform.h"
#include "platform/SimMaxSdk.h"
#include "platform/SimMobileAds.h"
#include "platform/controls/PlatformControls.h"

namespace gametest {

// Base for the service tests. SetUp only prepares settings; nothing runs until a test calls
// StartServices, which leaves room to change sim or settings first. AddAds and the player controls
// come after that call.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::LocalClock::SetNowForTests(platform::LocalClock::FromCivil(2024, 5, 1, 13, 0, 0));
        // Every load succeeds unless a test lowers the fill rate.
        sim.fillRate = 1;
        sim.loadFailureRate = 0;
        // Equal bounds remove the random spread, so tests can predict the moment an answer
        // arrives.
        sim.latencyMin = sim.latencyMax = 0.5;
        sim.rewardAfterCloseRate = 0;  // tests that want the other order ask for it
        sim.consentRequired = platform::ConsentRequirement::Never;
        settings.maxInterstitialId = "inter";
        settings.maxRewardedId = "rewarded";
        settings.maxBannerId = "banner";
        settings.maxMrecId = "mrec";
        settings.admobAppOpenId = "aoa";
    }
    void TearDown() override { engine::ProcessState::ResetRun(); }

    // Starts the services, then the managers the test asks for.
    platform::Platform& StartServices(bool offline = false, std::string config = "") {
        settings.sim = sim;
        platform::StartOptions o;
        // A fixed seed keeps the simulated services' random choices the same from run to run.
        o.seed = 5;
        o.offline = offline;
        o.configPath = std::move(config);
        o.settings = settings;
        platform::Platform& p = platform::Platform::Start(o);
        auto& w = engine::World::Get();
        // Service callbacks are pumped in the input phase, on unscaled time, so they keep arriving
        // when game time is slowed or stopped.
        w.AddHook(engine::FramePhase::Input, [] { platform::Platform::PumpMainThread(engine::Time::unscaledDeltaTime()); });
        w.AddHook(engine::FramePhase::Tweens,
                  [] { engine::Tweens::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); });
        // Connects the phone's pause signal to the world, so a full-screen ad or a trip to another
        // app reaches the components as an application pause.
        p.SetPauseHandler([](bool paused) { engine::World::Get().ApplicationPause(paused); });
        services = engine::Object::Create("Services");
        services->AddComponent<MainThreadDispatcher>();
        rc = services->AddComponent<RemoteConfigControl>();
        analytics = services->AddComponent<AnalyticsManager>();
        return p;
    }
    AdsManager* AddAds(bool debug = false) {
        engine::Object* o = engine::Object::Create("AdsManager");
        // Kept inactive until the debug flag and the overlay are assigned, so that the manager
        // does not start with half its fields set.
        o->SetActive(false);
        ads = o->AddComponent<AdsManager>();
        ads->isDebug = debug;
        overlay = engine::Object::Create("objMrecColapp", o);
        overlay->SetActive(false);
        ads->objMrecColapp = overlay;
        o->SetActive(true);
        return ads;
    }
    // The ad SDK started and its first interstitial and rewarded ad loaded.
    AdsManager* ReadyAds() {
        AddAds();
        ads->InitAds();
        // Five times the 0.5 s latency, which leaves time for the start and for the loads that
        // follow it.
        Run(2.5);
        return ads;
    }
    static void Run(double seconds, float dt = 1.0f / 60) {
        // Adding a half rounds to the nearest frame. As a float, 1/60 is slightly too large, so 1
        // s divides to just under 60 and plain truncation would step 59 frames.
        const int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) engine::World::Get().Step(dt);
    }
    // Dereferences the running platform, so StartServices must have been called.
    platform::Platform& phone() { return *platform::Platform::Get(); }
    platform::PlatformControls player() { return platform::PlatformControls(phone()); }
    bool Sent(const std::string& ev, std::vector<std::pair<std::string, std::string>> params = {}) {
        return player().ExpectEvent(ev, params);
    }
    int Count(const std::string& ev) { return player().analyticsLog().Count(ev); }

    platform::SimulationSettings sim;
    platform::ServiceSettings settings;
    // Plain pointers to world objects, filled in by StartServices and AddAds; the fixture never
    // deletes them.
    engine::Object* services = nullptr;
    engine::Object* overlay = nullptr;
    RemoteConfigControl* rc = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdsManager* ads = nullptr;
};

}  // namespace gametest
