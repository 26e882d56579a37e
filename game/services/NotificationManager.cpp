/*
 * Lays out seven days of reminders from today's midnight, with three hours per day chosen by
 * weekday. Each slot goes through SendNotification, which draws a random text, drops times already
 * past and hands the rest to NotificationHelper with a weekly repeat. Start clears the pending
 * reminders first, so repeated launches do not pile them up.
 */
#include "game/services/NotificationManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/services/ServiceBinding.h"
#include "game/services/NotificationHelper.h"
#include "platform/LocalClock.h"

using platform::LocalClock;

namespace {
constexpr int64_t kDay = 86400;

}  // namespace

engine::Random& NotificationManager::Random() {
    // A stream of the run's seed, so a seeded run schedules the same texts.
    if (!_random) {
        platform::Platform* p = services::Phone();
        // The seed is settled at the first draw: without a platform at that moment it is 0 for the
        // life of this object.
        _random.emplace(p ? p->seed() : 0, "notifications");
    }
    return *_random;
}

void NotificationManager::Start() {
    _repeatIntervalDay = kDay;
    _repeatIntervalWeek = 7 * kDay;
    // Must come before scheduling: `true` cancels all notifications, which would otherwise include
    // the new ones.
    if (NotificationHelper* h = NotificationHelper::Instance()) h->Initialize(true);
    ScheduleNotification();
    engine::DontDestroyOnLoad(gameObject());
}

void NotificationManager::ScheduleNotification() {
    const int64_t today = LocalClock::Midnight(LocalClock::Now());
    // Seven days in a row meet each weekday once. Started on a Wednesday, the loop runs from
    // Wednesday to the next Tuesday.
    for (int i = 0; i < 7; ++i) {
        const int64_t d = today + i * kDay;
        switch (LocalClock::ToCivil(d).weekday) {
            case 6: ScheduleDailyNotifications(10, 15, 21, d); break;  // Saturday
            case 0: ScheduleDailyNotifications(9, 14, 20, d); break;   // Sunday
            default: ScheduleDailyNotifications(12, 17, 21, d); break;
        }
    }
}

void NotificationManager::ScheduleDailyNotifications(int hour1, int hour2, int hour3, int64_t day) {
    // The seven days scheduled here cover the week, so each one repeats a
    // week later: a daily repeat would bring several days' reminders at once
    // to a player who stays away.
    for (int h : {hour1, hour2, hour3}) SendNotification(day + h * 3600, _repeatIntervalWeek);
}

void NotificationManager::SendNotification(int64_t fireTime, int64_t repeatTime) {
    try {
        const auto& contents = _data.NotiContents();
        if (contents.empty()) return;
        // The draw comes before the time check, so a dropped slot still uses up one number and the
        // later slots get the same texts at whatever hour a seeded run starts.
        const int index = Random().Index(static_cast<int>(contents.size()));
        const int64_t now = LocalClock::Now();
        // At 13:00 on a weekday the 12:00 slot is dropped, not moved to next week, while 17:00 and
        // 21:00 are scheduled.
        if (fireTime <= now) return;
        NotificationHelper* h = NotificationHelper::Instance();
        if (!h) return;
        const NotiContent& c = contents[index];
        h->SendNotification(c.Tittle, c.Des, fireTime - now, "notification_icon_small", "", std::to_string(index),
                            repeatTime > 0 ? std::optional<int64_t>(repeatTime) : std::nullopt);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// The result can lie in the past when `delayDay` is 0 and the hour has gone by.
int64_t NotificationManager::GetFireTime(int delayDay, int hourTarget) {
    return LocalClock::Midnight(LocalClock::Now()) + delayDay * kDay + hourTarget * 3600;
}

int64_t NotificationManager::GetFireTimeDailyNotifications(int hour, int minute) {
    const int64_t now = LocalClock::Now();
    int64_t t = LocalClock::Midnight(now) + hour * 3600 + minute * 60;
    // A time equal to now counts as past: at 18:00, asking for 17:30 or 18:00 gives tomorrow.
    return t > now ? t : t + kDay;
}

int64_t NotificationManager::GetFireTimeSaturdayNotifications(int hour, int minute) {
    const int64_t now = LocalClock::Now();
    const int64_t today = LocalClock::Midnight(now);
    const int wd = LocalClock::ToCivil(today).weekday;
    // Days until Saturday, wrapped to 0..6: Wednesday (3) gives 3, Sunday (0) gives 6. Saturday
    // gives 0, so the result may be earlier today.
    return today + ((6 - wd + 7) % 7) * kDay + hour * 3600 + minute * 60;
}

// The day after the Saturday found above; called on a Sunday, that is 6 + 1 = 7 days ahead.
int64_t NotificationManager::GetFireTimeSundayNotifications(int hour, int minute) {
    return GetFireTimeSaturdayNotifications(hour, minute) + kDay;
}

// `day` may be any moment of the day, since it is cut back to midnight first.
int64_t NotificationManager::ScheduleNotificationAtSpecificDay(int64_t day, int hour, int minute) {
    return LocalClock::Midnight(day) + hour * 3600 + minute * 60;
}
