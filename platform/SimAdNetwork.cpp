/*
 * Decides the outcome of simulated ad loads by seeded draws and runs the single full-screen slot.
 * StartFullScreen fills the slot, Tick plays the ad forward, and End empties it, whether the
 * length ran out or CloseShowing, RewardShowing or FailShowing asked. The mutex guards the slot's
 * state; the pause handler and the end callback are taken out under it and called after it is
 * released, so they may call back into this class.
 */
#include "platform/SimAdNetwork.h"

namespace platform {

namespace {
const char* const kNetworks[] = {"AppLovin", "Google AdMob", "Meta Audience Network", "Unity Ads", "Mintegral"};
}

SimAdNetwork::SimAdNetwork(const SimulationSettings& sim, ServiceLoop& loop, Reachability& net, AdScreen& screen,
                           uint64_t seed)
    : sim_(sim), loop_(loop), net_(net), screen_(screen), rng_(seed, "ads") {}

SimLoad SimAdNetwork::DrawLoad() {
    SimLoad r;
    // Latency is drawn before the outcome, so failed loads take time as well. The order of draws
    // decides what a given seed produces; reordering them changes seeded runs.
    r.latency = rng_.Uniform(sim_.latencyMin, sim_.latencyMax);
    if (!net_.IsReachable()) {
        r.errorCode = -1009;
        r.errorMessage = "No network connection";
        return r;
    }
    if (rng_.Chance(sim_.loadFailureRate)) {
        r.errorCode = -1001;
        r.errorMessage = "Network timeout";
        return r;
    }
    // Fill is tested only on loads that passed the checks above: with the defaults, 0.95 * 0.9 =
    // 0.855 of online loads get an ad.
    if (!rng_.Chance(sim_.fillRate)) {
        r.errorCode = 204;
        r.errorMessage = "No Fill";
        return r;
    }
    r.ok = true;
    r.network = kNetworks[rng_.Index(static_cast<int>(std::size(kNetworks)))];
    r.revenue = DrawRevenue();
    return r;
}

bool SimAdNetwork::DrawShowFailure() { return rng_.Chance(sim_.showFailureRate); }
double SimAdNetwork::DrawRevenue() { return rng_.Uniform(sim_.revenueMin, sim_.revenueMax); }
double SimAdNetwork::DrawLateReward() {
    // -1 cannot be mistaken for a delay, since delays start at 0.
    if (!rng_.Chance(sim_.rewardAfterCloseRate)) return -1;
    return rng_.Uniform(0, sim_.lateRewardMax);
}

void SimAdNetwork::SetPauseHandler(std::function<void(bool)> handler) {
    std::lock_guard lock(mutex_);
    pause_ = std::move(handler);
}

bool SimAdNetwork::StartFullScreen(AdView view, std::function<void(AdEnd)> onEnd) {
    std::function<void(bool)> pause;
    {
        std::lock_guard lock(mutex_);
        if (showing_) return false;
        view.fullScreen = true;
        view.rect = {0, 0, AdScreen::kWidth, AdScreen::kHeight};
        view.elapsed = 0;
        view.closeAvailable = view.format == AdFormat::Rewarded;  // a rewarded ad may be left early
        view.id = screen_.Add(view);
        view_ = view;
        onEnd_ = std::move(onEnd);
        showing_ = true;
        if (sim_.pauseForFullScreenAds) pause = pause_;
    }
    if (pause) pause(true);
    return true;
}

bool SimAdNetwork::fullScreenShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

void SimAdNetwork::SetInBackground(bool away) {
    std::lock_guard lock(mutex_);
    background_ = away;
}

void SimAdNetwork::Tick(double dt) {
    bool finished = false;
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || background_) return;
        view_.elapsed += dt;
        // Rewarded ads could be closed from the start; other formats wait, by default until 3
        // seconds have played.
        if (view_.format != AdFormat::Rewarded && view_.elapsed >= sim_.closeDelay) view_.closeAvailable = true;
        screen_.Update(view_);
        finished = view_.elapsed >= view_.length;
    }
    if (finished) End(AdEnd::Completed);
}

bool SimAdNetwork::End(AdEnd how) {
    std::function<void(AdEnd)> onEnd;
    std::function<void(bool)> pause;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        // Cleared before the callbacks run, so onEnd can start the next full-screen ad and a
        // second End for the same ad returns false.
        showing_ = false;
        screen_.Remove(view_.id);
        onEnd = std::move(onEnd_);
        onEnd_ = nullptr;
        if (sim_.pauseForFullScreenAds) pause = pause_;
    }
    if (pause) pause(false);
    if (onEnd) onEnd(how);
    return true;
}

bool SimAdNetwork::CloseShowing() {
    bool atEnd;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        // An ad closed at or past its length counts as Completed; a 15-second ad left at 12 is
        // Closed.
        atEnd = view_.elapsed >= view_.length;
    }
    return End(atEnd ? AdEnd::Completed : AdEnd::Closed);
}
bool SimAdNetwork::RewardShowing() { return End(AdEnd::Completed); }
bool SimAdNetwork::FailShowing() { return End(AdEnd::Failed); }

}  // namespace platform
