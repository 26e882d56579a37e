// The simulated ad network behind both mediation stand-ins: seeded draws of
// fill, latency, failures, the filling network and revenue, and the one
// full-screen slot that the play script (or the ad's own length) ends.
#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/AdScreen.h"
#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"
#include "platform/ServiceSettings.h"
#include "platform/SimRandom.h"

namespace platform {

enum class AdEnd { Completed, Closed, Failed };

struct SimLoad {
    bool ok = false;
    int errorCode = 0;
    std::string errorMessage;
    std::string network;
    double revenue = 0;
    double latency = 0;
};

class SimAdNetwork {
public:
    SimAdNetwork(const SimulationSettings& sim, ServiceLoop& loop, Reachability& net, AdScreen& screen, uint64_t seed);

    // One load attempt: its latency and its outcome.
    SimLoad DrawLoad();
    bool DrawShowFailure();
    double DrawRevenue();
    // For a watched rewarded ad: seconds after the close at which the reward
    // is reported, or a negative number when it comes before the close.
    double DrawLateReward();

    // Puts a full-screen ad up; `onEnd` runs on the main thread when it ends
    // (its length ran out, or the player closed it, or its display failed).
    // False when another full-screen ad is already up.
    bool StartFullScreen(AdView view, std::function<void(AdEnd)> onEnd);
    bool fullScreenShowing() const;
    // Advances the ad on screen (frame loop, through the platform pump).
    void Tick(double dt);
    // What the player does with the ad now showing; false when none shows.
    bool CloseShowing();
    bool RewardShowing();
    bool FailShowing();

    // The app is told when a full-screen ad covers it and when it returns.
    void SetPauseHandler(std::function<void(bool)> handler);
    // While the player is away from the phone's foreground app, the ad on
    // screen does not play on (its countdown stands).
    void SetInBackground(bool away);

    const SimulationSettings& sim() const { return sim_; }
    ServiceLoop& loop() { return loop_; }
    Reachability& net() { return net_; }
    AdScreen& screen() { return screen_; }

private:
    bool End(AdEnd how);
    const SimulationSettings& sim_;
    ServiceLoop& loop_;
    Reachability& net_;
    AdScreen& screen_;
    SimRandom rng_;
    mutable std::mutex mutex_;
    bool showing_ = false;
    bool background_ = false;
    AdView view_;
    std::function<void(AdEnd)> onEnd_;
    std::function<void(bool)> pause_;
};

}  // namespace platform
