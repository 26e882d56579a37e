/*
 * Review calls settle their result when they are made and leave it to the service loop to hand it
 * back later on the main lane, so a caller never gets its answer inside the call. The link,
 * settings and vibration calls finish at once and change only a locked list or an atomic counter.
 */
#include "platform/DeviceServices.h"

namespace platform {

InAppReview::InAppReview(ServiceLoop& loop, Reachability& net, bool available)
    : loop_(loop), net_(net), available_(available) {}

void InAppReview::RequestReviewFlow(std::function<void(std::shared_ptr<PlayReviewInfo>, ReviewErrorCode)> done) {
    // Reachability is read now, not when the callback runs, so a network change during the delay
    // does not alter the answer.
    const bool ok = available_ && net_.IsReachable();
    const int id = ++nextId_;
    loop_.Schedule(0.3, Lane::Main, [done = std::move(done), ok, id] {
        if (!done) return;
        if (ok) done(std::make_shared<PlayReviewInfo>(PlayReviewInfo{id}), ReviewErrorCode::NoError);
        else done(nullptr, ReviewErrorCode::ErrorRequestingFlow);
    });
}

void InAppReview::LaunchReviewFlow(std::shared_ptr<PlayReviewInfo> info, std::function<void(ReviewErrorCode)> done) {
    // Launching needs a non-null info but no network.
    const bool ok = info && available_;
    if (ok) ++launches_;
    loop_.Schedule(0.5, Lane::Main, [done = std::move(done), ok] {
        if (done) done(ok ? ReviewErrorCode::NoError : ReviewErrorCode::ErrorLaunchingFlow);
    });
}

void DeviceIntents::OpenURL(const std::string& url) {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
}
void DeviceIntents::OpenAppSettings() { ++settings_; }
std::vector<std::string> DeviceIntents::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return urls_;
}

void Vibration::Pulse(int) { ++pulses_; }
void Vibration::Pattern(VibrationPreset) { ++patterns_; }

}  // namespace platform
