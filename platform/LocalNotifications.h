// The phone's local-notification service: channels, scheduling, cancelling,
// the runtime permission. What is scheduled is kept in notifications.json in
// the data dir (rewritten whole, atomically, after every change).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceLoop.h"

namespace platform {

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;
};

struct LocalNotification {
    int id = 0;
    std::string channel;
    int64_t fireTime = 0;                 // LocalClock seconds
    std::optional<int64_t> repeatSeconds;
    std::string title, text;
    std::string smallIcon, largeIcon;
    std::string intentData;
};

enum class PermissionStatus { RequestPending, Allowed, Denied };

class PermissionRequest {
public:
    PermissionStatus Status() const;

private:
    friend class LocalNotifications;
    mutable std::mutex mutex_;
    PermissionStatus status_ = PermissionStatus::RequestPending;
};

class LocalNotifications {
public:
    // `path` empty: memory only.
    LocalNotifications(ServiceLoop& loop, bool permissionGranted, std::string path);

    void RegisterNotificationChannel(const NotificationChannel& channel);
    std::vector<NotificationChannel> Channels() const;
    void CancelAllNotifications();
    // Returns the id, or 0 when the channel is unknown or the time invalid.
    int SendNotification(LocalNotification n, const std::string& channelId);
    std::vector<LocalNotification> Scheduled() const;
    // Answered a moment later (the player taps the system prompt).
    std::shared_ptr<PermissionRequest> RequestPermission();
    // The intent of the notification that opened the app; none here.
    std::optional<std::string> GetLastNotificationIntent() const { return std::nullopt; }
    const std::string& path() const { return path_; }

private:
    void Persist() const;  // with mutex_ held
    ServiceLoop& loop_;
    bool granted_;
    std::string path_;
    mutable std::mutex mutex_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    int nextId_ = 0;
};

}  // namespace platform
