// The local-notification service as the game uses it: one channel, the
// runtime permission, and sending one notification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/LocalNotifications.h"

class NotificationHelper : public engine::Component {
public:
    static constexpr const char* channelID = "channel_id";
    static NotificationHelper* Instance() { return instance_.Get(); }

    bool initialized = false;
    std::shared_ptr<platform::PermissionRequest> request;

    void Awake() override;
    void Initialize(bool cancelPendingNotifications);
    // Returns the scheduled notification's id, 0 when it could not be sent.
    int SendNotification(const std::string& title, const std::string& text, int64_t timeDelayFromNowSeconds,
                         const std::string& smallIcon = "", const std::string& largeIcon = "",
                         const std::string& customData = "", std::optional<int64_t> repeatIntervalSeconds = {});
    void RequestPermision(std::function<void(platform::PermissionStatus)> completeMethod);
    bool IsPermissionGranted() const;
    bool AppWasOpenFromNotification() const;

private:
    engine::Routine RequestNotificationPermission(std::function<void(platform::PermissionStatus)> done);
    static inline engine::Ref<NotificationHelper> instance_;
};
