/*
 * One mutex guards the channels, the schedule and the id counter. A channel has to be registered
 * before a notification can be sent to it, and both sending and cancelling write the schedule out
 * before they release the lock. Channels stay in memory only. Permission takes a separate path:
 * the caller polls a shared request that the service loop fills in later.
 */
#include "platform/LocalNotifications.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "platform/LocalClock.h"

namespace platform {

PermissionStatus PermissionRequest::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

LocalNotifications::LocalNotifications(ServiceLoop& loop, bool permissionGranted, std::string path)
    : loop_(loop), granted_(permissionGranted), path_(std::move(path)) {}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    std::lock_guard lock(mutex_);
    // Registering an id again replaces that channel in place, so ids stay unique.
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
    std::lock_guard lock(mutex_);
    return channels_;
}

void LocalNotifications::CancelAllNotifications() {
    std::lock_guard lock(mutex_);
    // The id counter is left alone, so ids handed out before a cancel are not used again.
    scheduled_.clear();
    Persist();
}

int LocalNotifications::SendNotification(LocalNotification n, const std::string& channelId) {
    std::lock_guard lock(mutex_);
    bool known = false;
    for (auto& c : channels_) known = known || c.id == channelId;
    // Refused before an id is taken. Real ids start at 1, so 0 cannot be mistaken for one.
    if (!known) return 0;
    n.id = ++nextId_;
    n.channel = channelId;
    scheduled_.push_back(n);
    Persist();
    return n.id;
}

std::vector<LocalNotification> LocalNotifications::Scheduled() const {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

std::shared_ptr<PermissionRequest> LocalNotifications::RequestPermission() {
    auto req = std::make_shared<PermissionRequest>();
    const PermissionStatus answer = granted_ ? PermissionStatus::Allowed : PermissionStatus::Denied;
    // The task shares ownership of the request, so it stays valid even if the caller has dropped
    // it.
    loop_.Schedule(0.1, Lane::Main, [req, answer] {
        std::lock_guard lock(req->mutex_);
        req->status_ = answer;
    });
    return req;
}

// Takes no lock of its own: the callers hold mutex_, which is not recursive, and locking again
// would deadlock.
void LocalNotifications::Persist() const {
    if (path_.empty()) return;
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& n : scheduled_) {
        nlohmann::ordered_json o;
        o["id"] = n.id;
        o["channel"] = n.channel;
        o["fireTime"] = LocalClock::Format(n.fireTime);
        o["title"] = n.title;
        o["text"] = n.text;
        // A notification that does not repeat is written with null here, so the key is present
        // either way.
        o["repeatSeconds"] = n.repeatSeconds ? nlohmann::ordered_json(*n.repeatSeconds) : nlohmann::ordered_json();
        o["smallIcon"] = n.smallIcon;
        o["intentData"] = n.intentData;
        arr.push_back(std::move(o));
    }
    // Whole file through a temporary, so a crash leaves the old or the new one.
    std::string why;
    if (!engine::ReplaceFile(path_, arr.dump(2) + '\n', &why)) engine::Log::Warning("notifications file not writable: " + why);
}

}  // namespace platform
