/*
 * Wraps the platform's local notifications. Initialize registers the channel, can clear what is
 * pending, and asks for permission; SendNotification then builds a request on that channel.
 * Permission is polled by a coroutine, and `request` keeps the latest one for IsPermissionGranted.
 */
#include "game/services/NotificationHelper.h"

#include "engine/core/Log.h"
#include "game/services/ServiceBinding.h"
#include "platform/LocalClock.h"

// There is no check for duplicates: the instance that woke last is the one Instance returns.
void NotificationHelper::Awake() { instance_ = this; }

void NotificationHelper::Initialize(bool cancelPendingNotifications) {
    platform::Platform* p = services::Phone();
    if (!p) return;
    // The channel is registered once per instance, while the cancelling and the permission request
    // below run on each call.
    if (!initialized) {
        initialized = true;
        p->notifications().RegisterNotificationChannel({channelID, "Default Channel", "Generic notifications", 4});
    }
    if (cancelPendingNotifications) p->notifications().CancelAllNotifications();
    RequestPermision({});
}

int NotificationHelper::SendNotification(const std::string& title, const std::string& text,
                                         int64_t timeDelayFromNowSeconds, const std::string& smallIcon,
                                         const std::string& largeIcon, const std::string& customData,
                                         std::optional<int64_t> repeatIntervalSeconds) {
    platform::Platform* p = services::Phone();
    if (!p) return 0;
    platform::LocalNotification n;
    n.title = title;
    n.text = text;
    // The caller gives a delay in seconds; the platform gets an absolute time on the local clock.
    n.fireTime = platform::LocalClock::Now() + timeDelayFromNowSeconds;
    // A large icon is used only together with a small one; given alone it is ignored.
    if (!smallIcon.empty()) {
        n.smallIcon = smallIcon;
        n.largeIcon = largeIcon;
    }
    if (!customData.empty()) n.intentData = customData;
    n.repeatSeconds = repeatIntervalSeconds;
    return p->notifications().SendNotification(n, channelID);
}

void NotificationHelper::RequestPermision(std::function<void(platform::PermissionStatus)> completeMethod) {
    StartCoroutine(RequestNotificationPermission(std::move(completeMethod)));
}

engine::Routine NotificationHelper::RequestNotificationPermission(
    std::function<void(platform::PermissionStatus)> done) {
    platform::Platform* p = services::Phone();
    // Without a platform the coroutine ends here and `done` is not called.
    if (!p) co_return;
    request = p->notifications().RequestPermission();
    // The local copy keeps this coroutine on its own request, even if another call replaces the
    // `request` member while it waits.
    auto req = request;
    while (req->Status() == platform::PermissionStatus::RequestPending) co_await engine::Wait::NextFrame();
    if (done) done(req->Status());
}

// False before the first request and while the answer is pending.
bool NotificationHelper::IsPermissionGranted() const {
    return request && request->Status() == platform::PermissionStatus::Allowed;
}

bool NotificationHelper::AppWasOpenFromNotification() const {
    platform::Platform* p = services::Phone();
    return p && p->notifications().GetLastNotificationIntent().has_value();
}
