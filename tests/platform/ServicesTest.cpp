/*
 * Exercises the simulated services through the public Platform interface, along with the clock,
 * settings and value conversion they rest on. A fixture test sets up any files and adjusts sim,
 * calls Start, issues requests and then calls Run, which pumps the main thread in small time
 * steps. Asynchronous results are checked after that pumping, because the callbacks fill local
 * variables that the test reads afterwards. Tests of the data folder read the written files back
 * from disk. LocalClock is shared static state, so a test that changes its mode has to switch it
 * back.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "PlatformFixture.h"
#include "platform/AnalyticsLog.h"
#include "platform/SimAttribution.h"
#include "platform/SimFirebase.h"
#include "platform/LocalClock.h"

using namespace platform;
using platformtest::PlatformTest;

namespace {
// Each call empties the folder, so a test that calls it again with the same name loses what it
// wrote there before.
std::filesystem::path TempDir(const char* name) {
    // One folder per process: test runs of other checkouts share the machine's temp folder.
    auto d = std::filesystem::temp_directory_path() /
             ("wobble_platform_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}
}  // namespace

// Walks one key through its three stages: the default 25, still 25 after a successful fetch, and
// 12.9 once activated.
TEST_F(PlatformTest, RemoteConfigServesFetchedValuesOnlyOnceActivated) {
    auto dir = TempDir("rc");
    {
        // The temporary stream is closed at the end of the statement, so the whole file is on disk
        // before the fetch.
        std::ofstream(dir / "config.json") << R"({"inter_ad_capping_time": 12.9, "open_ad_on_off": "false", "id": "x"})";
    }
    Platform& p = Start(false, (dir / "config.json").string());
    auto& rc = p.remoteConfig();
    rc.SetDefaultsAsync({{"inter_ad_capping_time", int64_t{25}}, {"open_ad_on_off", true}});
    std::optional<firebase::TaskStatus> fetched;
    rc.FetchAsync(0, [&](firebase::TaskStatus s) { fetched = s; });
    // The fixture fixes latency at 0.5 seconds, so 0.6 is enough for the fetch to finish.
    Run(0.6);
    ASSERT_EQ(fetched, firebase::TaskStatus::RanToCompletion);
    EXPECT_EQ(rc.Info().lastFetchStatus, firebase::LastFetchStatus::Success);
    EXPECT_EQ(rc.GetValue("inter_ad_capping_time").DoubleValue(), 25);  // not active yet
    bool activated = false;
    rc.ActivateAsync([&](firebase::TaskStatus, bool a) { activated = a; });
    Run(0.1);
    EXPECT_TRUE(activated);
    EXPECT_DOUBLE_EQ(rc.GetValue("inter_ad_capping_time").DoubleValue(), 12.9);
    // The file holds the string "false", not a JSON boolean, and it still has to override the
    // default of true.
    EXPECT_FALSE(rc.GetValue("open_ad_on_off").BooleanValue());
    EXPECT_EQ(rc.GetValue("id").StringValue(), "x");
    EXPECT_EQ(rc.GetValue("missing").StringValue(), "");
}

TEST_F(PlatformTest, RemoteConfigFetchFailsWithoutConfigOrNetwork) {
    auto dir = TempDir("rc2");
    std::ofstream(dir / "c.json") << R"({"a": 1})";
    // Three separate causes: no path at all, a good file while offline, and a path to a file that
    // does not exist.
    for (auto [offline, path] : {std::pair{false, std::string()}, std::pair{true, (dir / "c.json").string()},
                                 std::pair{false, (dir / "absent.json").string()}}) {
        Platform& p = Start(offline, path);
        std::optional<firebase::TaskStatus> st;
        p.remoteConfig().FetchAsync(0, [&](firebase::TaskStatus s) { st = s; });
        Run(0.6);
        // An empty optional does not equal Faulted, so a callback that never ran fails here too.
        EXPECT_EQ(st, firebase::TaskStatus::Faulted);
        EXPECT_EQ(p.remoteConfig().Info().lastFetchStatus, firebase::LastFetchStatus::Failure);
    }
}

// The two conversions are independent: "TRUE" is true yet gives 0 as a number, while "12.9" gives
// 12.9 yet is false. Text that fits neither, such as "maybe" or the empty string, falls back to
// false and 0.
TEST(ConfigValue, ConvertsLikeTheService) {
    struct Case {
        const char* text;
        bool b;
        double d;
    } cases[] = {{"1", true, 1}, {"TRUE", true, 0}, {"on", true, 0}, {"0", false, 0},
                 {"maybe", false, 0}, {"12.9", false, 12.9}, {"", false, 0}};
    for (const Case& c : cases) {
        firebase::ConfigValue v(c.text);
        EXPECT_EQ(v.BooleanValue(), c.b) << c.text;
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d) << c.text;
    }
}

TEST_F(PlatformTest, EveryServiceWritesItsLinesToTheAnalyticsLog) {
    auto dir = TempDir("log");
    Platform& p = Start(false, "", dir.string());
    p.firebaseAnalytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.25}});
    // The trailing spaces are deliberate: the name must reach the log untrimmed.
    p.appsFlyer().SendEvent("af_inters_load_fail  ", {});
    // ActivateApp is called from the Init callback, so its line can only follow once Init has
    // completed, which is why the test pumps before reading.
    p.facebook().Init([&] { p.facebook().ActivateApp(); }, {});
    Run(0.2);
    std::ifstream in(dir / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> lines;
    // ordered_json keeps keys in file order, so the dump below can be compared as exact text. The
    // plain json type would sort them.
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::ordered_json::parse(l));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].dump(),
              R"({"service":"firebase","event":"ad_impression","params":{"ad_platform":"AppLovin","value":0.25}})");
    EXPECT_EQ(lines[1]["event"], "af_inters_load_fail  ");
    EXPECT_EQ(lines[1]["service"], "appsflyer");
    EXPECT_EQ(lines[3]["event"], "fb_mobile_activate_app");
    // Parameters match whatever their order, and the number 0.25 matches its text form.
    EXPECT_TRUE(PlatformControls(p).ExpectEvent("ad_impression", {{"value", "0.25"}, {"ad_platform", "AppLovin"}}));
    EXPECT_FALSE(PlatformControls(p).ExpectEvent("ad_impression", {{"ad_platform", "Other"}}));
}

TEST_F(PlatformTest, NotificationsArePersistedAndCancelled) {
    auto dir = TempDir("noti");
    Platform& p = Start(false, "", dir.string());
    auto& n = p.notifications();
    LocalNotification x;
    x.title = "T";
    x.text = "D";
    x.fireTime = LocalClock::FromCivil(2024, 5, 1, 17);
    EXPECT_EQ(n.SendNotification(x, "channel_id"), 0);  // no such channel yet
    n.RegisterNotificationChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    EXPECT_GT(n.SendNotification(x, "channel_id"), 0);
    // Opens the file afresh on each call, so it sees the state on disk at that moment. An empty
    // file would make parse throw, so cancelling must leave valid JSON behind.
    auto read = [&] {
        std::ifstream in(dir / "notifications.json");
        return nlohmann::json::parse(in);
    };
    auto j = read();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0]["fireTime"], "2024-05-01T17:00:00");
    EXPECT_EQ(j[0]["channel"], "channel_id");
    EXPECT_EQ(j[0]["title"], "T");
    n.CancelAllNotifications();
    EXPECT_TRUE(read().empty());
}

TEST_F(PlatformTest, PermissionFollowsTheSetting) {
    for (bool granted : {true, false}) {
        // Start copies sim into its options, so the setting has to change before the call.
        sim.notificationPermissionGranted = granted;
        Platform& p = Start();
        auto req = p.notifications().RequestPermission();
        EXPECT_EQ(req->Status(), PermissionStatus::RequestPending);
        Run(0.2);
        EXPECT_EQ(req->Status(), granted ? PermissionStatus::Allowed : PermissionStatus::Denied);
    }
}

TEST(LocalClock, CivilRoundTripAndWeekday) {
    int64_t t = LocalClock::FromCivil(2024, 5, 1, 13, 0, 0);  // a Wednesday
    CivilTime c = LocalClock::ToCivil(t);
    // Weekdays count from Sunday as 0, which makes Wednesday 3.
    EXPECT_EQ(c.weekday, 3);
    EXPECT_EQ(LocalClock::Format(t), "2024-05-01T13:00:00");
    EXPECT_EQ(LocalClock::Midnight(t), LocalClock::FromCivil(2024, 5, 1));
    EXPECT_EQ(LocalClock::ToCivil(LocalClock::FromCivil(2024, 3, 3)).weekday, 0);  // a Sunday
}

TEST(LocalClock, FollowingTheFramesMovesOnlyByTheirWholeSeconds) {
    LocalClock::FollowFrames();
    const int64_t start = LocalClock::Now();
    for (int i = 0; i < 60 * 90; ++i) LocalClock::Advance(1.0 / 60);  // a minute and a half of frames
    // Adding 1/60 5400 times may land just short of 90, and only whole seconds count, hence the
    // tolerance of 1.
    EXPECT_NEAR(static_cast<double>(LocalClock::Now() - start), 90, 1);
    LocalClock::Advance(0.4);
    LocalClock::Advance(-5);  // a clock never runs back
    const int64_t before = LocalClock::Now();
    // The 0.4 from before is carried over, so 0.4 + 0.7 = 1.1 moves the clock by one second. Had
    // the -5 counted, the sum would not reach a whole second.
    LocalClock::Advance(0.7);
    EXPECT_EQ(LocalClock::Now() - before, 1) << "part seconds add up";
    // Restores the wall clock for tests that run later in this process.
    LocalClock::FollowWallClock();
    LocalClock::Advance(3600);
    // 600 leaves room for the time the frames added, but an accepted 3600 would exceed it.
    EXPECT_LT(std::llabs(LocalClock::Now() - start), 600) << "the wall clock ignores frames";
}

TEST(ServiceSettings, ReadsTheShippedFile) {
    std::string error;
    auto s = ServiceSettings::Load(std::string(WOBBLE_TEST_SOURCE_DIR) + "/settings/services.json", &error);
    EXPECT_TRUE(error.empty()) << error;
    // Checking only the lengths catches a cut or padded value without repeating it here.
    EXPECT_EQ(s.maxInterstitialId.size(), 16u);
    EXPECT_EQ(s.maxSdkKey.size(), 86u);
    EXPECT_EQ(s.testDeviceHash.size(), 32u);
    EXPECT_EQ(s.sim.consentRequired, ConsentRequirement::FirstStart);
    // Valid JSON, but an array where an object is needed. The error was empty until this call, so
    // any text in it comes from here.
    auto bad = ServiceSettings::FromJsonText("[1]", &error);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(bad.maxSdkKey.empty());
}

TEST_F(PlatformTest, ToastsShowOneAtATimeInOrder) {
    Platform& p = Start();
    p.toasts().Show("Ads not ready yet!");
    p.toasts().Show("No internet connection!");
    EXPECT_EQ(p.toasts().Current()->text, "Ads not ready yet!");
    // The extra 0.05 carries the time past the end of the first toast. The second gets its full
    // duration from then on, so one more kShortSeconds ends it.
    Run(Toasts::kShortSeconds + 0.05);
    EXPECT_EQ(p.toasts().Current()->text, "No internet connection!");
    Run(Toasts::kShortSeconds);
    EXPECT_FALSE(p.toasts().Current());
}
