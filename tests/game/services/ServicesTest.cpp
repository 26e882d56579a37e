/*
 * Checks remote configuration, analytics events and scheduled reminders against simulated
 * services. A test first prepares the settings, stored values or clock it depends on, then starts
 * the services, adds the managers and lets time run, because the answers arrive only as time
 * passes. Configuration numbers pass through three stages: the built-in value, then the stored or
 * default one once the dependency check has answered, then the fetched one, which is also written
 * back to PlayerPrefs. Analytics uses the same store to remember which events have already gone
 * out.
 */
#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationHelper.h"
#include "game/services/NotificationManager.h"
#include "tests/game/ads/ServiceFixture.h"

using engine::PlayerPrefs;
using gametest::ServiceTest;
using platform::LocalClock;

namespace {
// The temporary stream is destroyed at the end of its statement, so the file is written and closed
// before the path is returned. A file of the same name is overwritten, which is why the two tests
// use different names.
std::string WriteConfig(const char* name, const std::string& json) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << json;
    return path.string();
}
}  // namespace

class RemoteConfigTest : public ServiceTest {};

TEST_F(RemoteConfigTest, BuiltInThenCachedThenFetchedValues) {
    struct Case {
        const char* name;
        bool cached;          // a value from an earlier fetch is in the store
        bool fetchSucceeds;
        // The expected inter_ad_capping_time at each stage. 25 is built in, 12 is the default
        // taken when nothing is stored, 40 is the stored number, and 30 is the fetched 30.9 with
        // its fraction cut off.
        int beforeCheck, afterCheck, afterFetch;
    } cases[] = {
        {"first start, no network", false, false, 25, 12, 12},
        {"first start, fetched", false, true, 25, 12, 30},
        {"cached, fetch fails", true, false, 25, 40, 40},
        {"cached, then fetched", true, true, 25, 40, 30},
    };
    // The values come in mixed forms on purpose of the checks below: a fraction for a whole
    // number, a plain false, and the text "0", which must also read as false.
    const std::string config = WriteConfig("wobble_rc.json", R"({"inter_ad_capping_time": 30.9, "open_ad_on_off": false,
        "mrec_ad_id": "feedfacefeedface", "toast_on_off": "0"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown are called by hand to give each case an empty store. The test
        // framework also calls them around the whole test, so both must bear being run twice in a
        // row.
        SetUp();
        // The stored number has to be there before the services start, and after SetUp, so that
        // the case begins like a second launch of the game.
        if (c.cached) PlayerPrefs::SetInt("inter_ad_capping_time", 40);
        StartServices(!c.fetchSucceeds, config);
        services->AddComponent<FirebaseManager>();
        // No time has run yet, so even a stored 40 must not show: the store is applied only once
        // the dependency check has answered.
        EXPECT_EQ(rc->inter_ad_capping_time, c.beforeCheck);
        EXPECT_EQ(rc->mrec_ad_id, "mrec") << "built-in id from the settings";
        Run(0.15);  // the dependency check answers
        EXPECT_TRUE(rc->isFirebaseInitialized);
        EXPECT_EQ(rc->inter_ad_capping_time, c.afterCheck);
        Run(1);
        EXPECT_EQ(rc->inter_ad_capping_time, c.afterFetch);
        EXPECT_EQ(rc->isDataFetched, c.fetchSucceeds);
        EXPECT_EQ(rc->open_ad_on_off, !c.fetchSucceeds);
        if (c.fetchSucceeds) {
            EXPECT_EQ(rc->mrec_ad_id, "feedfacefeedface");
            EXPECT_FALSE(rc->toast_on_off);
            EXPECT_EQ(rc->mrec_collap_life_time, 6) << "a key missing from the fetch keeps its default";
            // Every key is cached under its bare name.
            for (const char* key : {"ads_on_off", "banner_ad_on_off", "collap_on_off", "inter_ad_capping_time",
                                    "inter_ad_on_off", "level_show_rate", "mrec_ad_capping_time", "mrec_ad_id",
                                    "mrec_ad_on_off", "mrec_collap_ad_on_off", "mrec_collap_life_time", "native_ad_id",
                                    "native_ad_on_off", "open_ad_capping_time", "open_ad_id", "open_ad_on_off",
                                    "reload_time", "show_rate_off_country", "time_load_startapp", "toast_on_off"})
                EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
            // The store receives the converted values, so 30.9 is kept as 30 and a switch as the
            // integer 0 or 1.
            EXPECT_EQ(PlayerPrefs::GetInt("inter_ad_capping_time"), 30);
            EXPECT_EQ(PlayerPrefs::GetInt("open_ad_on_off"), 0);
            EXPECT_EQ(PlayerPrefs::GetString("mrec_ad_id"), "feedfacefeedface");
        } else {
            EXPECT_FALSE(PlayerPrefs::HasKey("open_ad_on_off")) << "nothing is cached without a fetch";
        }
        TearDown();
    }
}

// A refused number leaves in force what was there before: 1e20 leaves the stored 40, and "soon"
// leaves the default 15. A number that is merely too large can be cut to the limit instead, as
// 100000 becomes 120. Both outcomes are logged, while dropping a fraction is not.
TEST_F(RemoteConfigTest, OutOfRangeNumbersAreRefusedOrClamped) {
    const std::string config = WriteConfig("wobble_rc_range.json", R"({"inter_ad_capping_time": 1e20,
        "open_ad_capping_time": "NaN", "mrec_ad_capping_time": -5, "mrec_collap_life_time": 100000,
        "reload_time": "soon", "time_load_startapp": -0.5, "level_show_rate": 7.9})");
    PlayerPrefs::SetInt("inter_ad_capping_time", 40);
    PlayerPrefs::SetInt("mrec_collap_life_time", -3);  // cached by an older build
    // Capturing starts before the services do, because the stored -3 is already refused at the
    // dependency check, ahead of the fetch.
    engine::LogCapture log;
    StartServices(false, config);
    services->AddComponent<FirebaseManager>();
    Run(0.15);
    EXPECT_EQ(rc->mrec_collap_life_time, 6) << "a refused cached value gives way to the cache default";
    EXPECT_TRUE(log.Contains("mrec_collap_life_time = \"-3\" refused"));
    Run(1);
    ASSERT_TRUE(rc->isDataFetched);
    struct Want {
        const char* key;
        // A pointer to the member lets one loop compare the field in memory with the stored entry
        // of the same key.
        int RemoteConfigControl::*field;
        int value;
        const char* logged;  // "refused", "clamped" or nullptr
    } wants[] = {
        {"inter_ad_capping_time", &RemoteConfigControl::inter_ad_capping_time, 40, "refused"},
        {"open_ad_capping_time", &RemoteConfigControl::open_ad_capping_time, 25, "refused"},
        {"mrec_ad_capping_time", &RemoteConfigControl::mrec_ad_capping_time, 90, "refused"},
        {"reload_time", &RemoteConfigControl::reload_time, 15, "refused"},
        {"mrec_collap_life_time", &RemoteConfigControl::mrec_collap_life_time, 120, "clamped"},
        {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 0, nullptr},  // truncated toward zero
        {"level_show_rate", &RemoteConfigControl::level_show_rate, 7, nullptr},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.key);
        EXPECT_EQ(rc->*w.field, w.value);
        EXPECT_EQ(PlayerPrefs::GetInt(w.key), w.value) << "the cache holds what is in force";
        const std::string line = std::string("Remote config ") + w.key + " = ";
        if (w.logged) EXPECT_TRUE(log.Contains(line) && log.Contains(w.logged));
        else EXPECT_FALSE(log.Contains(line));
    }
}

// With two failures set, 1.5 s cover both failed attempts and the third succeeds within the next
// 1.5 s. The manager's time then stands at 3, the two failures and the success.
TEST_F(RemoteConfigTest, DependencyFailuresAreRetriedOncePerSecond) {
    sim.firebaseDependencyFailures = 2;
    StartServices();
    FirebaseManager* fm = services->AddComponent<FirebaseManager>();
    engine::LogCapture log;
    Run(1.5);
    EXPECT_FALSE(fm->isInitialized);
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableOther"), 2);
    Run(1.5);
    EXPECT_TRUE(fm->isInitialized);
    EXPECT_TRUE(log.Contains("Firebase is ready!"));
    EXPECT_EQ(fm->time, 3);
}

class AnalyticsTest : public ServiceTest {};

// The store entry is what keeps a repeated event from being sent. A tutorial event is marked under
// its own name, a step under "step" and its number, so the marker "step3" does not contain the
// name "monster" that the event carries.
TEST_F(AnalyticsTest, OnceOnlyEventsAndTheirMarkers) {
    StartServices();
    analytics->LogPassTutorialEvent("tut_drag");
    analytics->LogPassTutorialEvent("tut_drag");
    analytics->LogNextStepEvent(3, "monster");
    analytics->LogNextStepEvent(3, "monster");
    analytics->LogClickEvent("btn_play");
    EXPECT_EQ(Count("pass_tutorial"), 1);
    EXPECT_EQ(Count("step_complete_monster"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("tut_drag"));
    EXPECT_TRUE(PlayerPrefs::HasKey("step3"));
    EXPECT_TRUE(PlayerPrefs::HasKey("btn_play"));
    EXPECT_TRUE(Sent("step_complete_monster", {{"step", "3"}}));
}

// Five calls leave four lines, because an ads event with an empty second argument is dropped. The
// parameters are compared as text, which also fixes their order: placement comes before error.
TEST_F(AnalyticsTest, EventShapes) {
    StartServices();
    analytics->LogEventInGame("select_mode", "mode", "mix_beat");
    analytics->LogAdsEvent("ad_inter_fail", "InterstitialAdShowFailedEvent", "boom");
    analytics->LogAdsEvent("ad_inter_fail", "", "skipped");
    analytics->LogItemSelectEvent("hat", "acc");
    analytics->LogSelectSkin("neon", 2);
    auto lines = player().analyticsLog().Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].params.dump(), R"({"mode":"mix_beat"})");
    EXPECT_EQ(lines[1].params.dump(), R"({"placement":"InterstitialAdShowFailedEvent","error":"boom"})");
    EXPECT_EQ(lines[2].event, "item_acc_select");
    EXPECT_EQ(lines[3].params.dump(), R"({"skin":"neon_2"})");
}

class NotificationTest : public ServiceTest {
protected:
    // The clock is set before the services start, so the managers plan from the given time. The
    // returned times are in the order in which the platform lists them.
    std::vector<std::string> ScheduleAt(int64_t now) {
        LocalClock::SetNowForTests(now);
        StartServices();
        engine::Object* o = engine::Object::Create("Notifications");
        o->AddComponent<NotificationHelper>();
        o->AddComponent<NotificationManager>();
        Run(0.2);
        std::vector<std::string> times;
        for (const auto& n : phone().notifications().Scheduled()) {
            EXPECT_EQ(n.repeatSeconds, 7 * 86400) << "weekly repeat";
            EXPECT_EQ(n.channel, "channel_id");
            EXPECT_EQ(n.smallIcon, "notification_icon_small");
            EXPECT_FALSE(n.title.empty());
            // Cuts the year and its dash from the front and keeps eleven characters, so
            // "2024-05-01T17:00" becomes "05-01T17:00".
            times.push_back(LocalClock::Format(n.fireTime).substr(5, 11));
        }
        return times;
    }
};

// At 13:00 the noon reminder has passed, which leaves two for today, and six further days with
// three each make 20. Saturday and Sunday have hours of their own. The list stops at Tuesday
// because the weekly repeat covers the following Wednesday.
TEST_F(NotificationTest, WednesdayOnePmSchedulesTwentyReminders) {
    // 2024-05-01 is a Wednesday.
    auto t = ScheduleAt(LocalClock::FromCivil(2024, 5, 1, 13, 0));
    std::vector<std::string> expect = {
        "05-01T17:00", "05-01T21:00", "05-02T12:00", "05-02T17:00", "05-02T21:00", "05-03T12:00", "05-03T17:00",
        "05-03T21:00", "05-04T10:00", "05-04T15:00", "05-04T21:00", "05-05T09:00", "05-05T14:00", "05-05T20:00",
        "05-06T12:00", "05-06T17:00", "05-06T21:00", "05-07T12:00", "05-07T17:00", "05-07T21:00"};
    EXPECT_EQ(t, expect);
    EXPECT_EQ(phone().notifications().Channels().size(), 1u);
}

TEST_F(NotificationTest, TenPmSchedulesNoneTodayAndAStartReplacesTheLastSchedule) {
    auto t = ScheduleAt(LocalClock::FromCivil(2024, 5, 1, 22, 0));
    // At 22:00 today's three hours have passed, so only the six following days count: 6 times 3 is
    // 18. The assertion also protects the call to front, which needs a list that isn't empty.
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(t.front(), "05-02T12:00");
    // The next start cancels what this one scheduled.
    engine::Object* o = engine::Object::Create("Again");
    o->AddComponent<NotificationManager>();
    Run(0.1);
    // Without the cancelling, the second manager would bring the total to 36.
    EXPECT_EQ(phone().notifications().Scheduled().size(), 18u);
}
