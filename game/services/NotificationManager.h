// Schedules a week of reminders at every start: three a day, at hours that
// differ between weekdays, Saturdays and Sundays, each repeating weekly.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/services/NotificationConfig.h"

class NotificationManager : public engine::Component {
public:
    NotificationConfig _data = NotificationConfig::Default();
    int64_t _repeatIntervalDay = 0;   // seconds
    int64_t _repeatIntervalWeek = 0;  // seconds; the interval the reminders repeat at

    void Start() override;
    void ScheduleNotification();
    void ScheduleDailyNotifications(int hour1, int hour2, int hour3, int64_t day);
    void SendNotification(int64_t fireTime, int64_t repeatTime);

    // Time helpers (LocalClock seconds).
    static int64_t GetFireTime(int delayDay, int hourTarget);
    static int64_t GetFireTimeDailyNotifications(int hour, int minute);
    static int64_t GetFireTimeSaturdayNotifications(int hour, int minute);
    static int64_t GetFireTimeSundayNotifications(int hour, int minute);
    static int64_t ScheduleNotificationAtSpecificDay(int64_t day, int hour, int minute);

private:
    engine::Random& Random();
    std::optional<engine::Random> _random;
};
