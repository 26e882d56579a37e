// What the services write into the data folder: links planted there are
// never followed out of it, the analytics log streams without growing in
// memory, and the settings file's knobs are range-checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/AnalyticsLog.h"
#include "platform/LocalNotifications.h"
#include "platform/ServiceLoop.h"
#include "platform/ServiceSettings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and, beside it, a file holding "keep". A write that escapes the
// folder through a link shows up as a change to that text.
class DataFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process id separates runs going on at the same time, and the test name separates the
        // tests within one run.
        dir = fs::temp_directory_path() / ("wobble-datafolder-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run may carry the same name.
        // remove_all accepts a path that does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The suffix is joined to the string, not added as a path element, so this is a sibling of
        // dir and TearDown has to remove it separately.
        outside = dir.string() + "-outside";
        std::ofstream(outside) << "keep";
    }
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove(outside);
    }
    static std::string Read(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so comparing it with expected
        // text still fails.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir, outside;
};

TEST_F(DataFolder, PlantedLinksAreNotFollowed) {
    // One link sits on the log's own name, the other on a temporary name next to
    // notifications.json. Both must exist before the services write.
    fs::create_symlink(outside, dir / "analytics.jsonl");
    fs::create_symlink(outside, dir / "notifications.json.tmp");
    {
        AnalyticsLog log((dir / "analytics.jsonl").string());
        engine::LogCapture capture;
        log.Write("firebase", "e", {});
        EXPECT_TRUE(capture.Contains("analytics log not writable"));
        EXPECT_EQ(log.Count("e"), 1);  // still answered from memory
    }
    {
        ServiceLoop loop;
        LocalNotifications n(loop, true, (dir / "notifications.json").string());
        n.CancelAllNotifications();
    }
    // Both services are destroyed by now, so anything written as late as their destructors is
    // covered too.
    EXPECT_EQ(Read(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(dir / "analytics.jsonl"));
    // exists() follows links and the target is still there, so false means the link itself is
    // gone, not that it dangles.
    EXPECT_FALSE(fs::exists(dir / "notifications.json.tmp"));
    EXPECT_EQ(Read(dir / "notifications.json"), "[]\n");
}

// A flood of events keeps only a bounded tail in memory; counts and older
// lines are still answered, the older ones from the file.
TEST_F(DataFolder, AnalyticsLogStreamsAndKeepsABoundedTail) {
    const fs::path file = dir / "analytics.jsonl";
    // Has to be on disk before the log is constructed, to stand for a line the log did not write
    // itself.
    std::ofstream(file) << R"({"service":"firebase","event":"old_run","params":{}})" << '\n';
    AnalyticsLog log(file.string());
    // Three times the tail pushes "first" out of memory, so finding it later needs the file.
    const int n = static_cast<int>(AnalyticsLog::kRecentLines) * 3;
    log.Write("firebase", "first", {{"k", 7}});
    for (int i = 0; i < n; ++i) log.Write("applovin", "banner", {{"i", i}});
    EXPECT_EQ(log.Lines().size(), AnalyticsLog::kRecentLines);
    EXPECT_EQ(log.Lines().back().params["i"], n - 1);
    EXPECT_EQ(log.Count("banner"), n);
    EXPECT_TRUE(log.HasEvent("first", {{"k", "7"}}));  // from the file
    EXPECT_FALSE(log.HasEvent("first", {{"k", "8"}}));
    EXPECT_FALSE(log.HasEvent("old_run"));  // an earlier run's line
    std::ifstream in(file);
    int lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    // The n banners, "first" and "old_run" make n + 2, which also shows that opening the log kept
    // the existing content.
    EXPECT_EQ(lines, n + 2);
}

TEST(ServiceSettingsRanges, OutOfRangeKnobsKeepTheirDefaultsWithALogLine) {
    const SimulationSettings d;
    struct Case {
        const char* json;
        const char* key;
    };
    const Case cases[] = {
        {R"("bannerRefresh": 0)", "bannerRefresh"},
        {R"("bannerRefresh": -30)", "bannerRefresh"},
        {R"("latencyMin": 1e30)", "latencyMin"},
        {R"("fillRate": 1.5)", "fillRate"},
        {R"("firebaseDependencyFailures": 1e30)", "firebaseDependencyFailures"},
        {R"("firebaseDependencyFailures": 2.5)", "firebaseDependencyFailures"},
        {R"("rewardedLength": "long")", "rewardedLength"},
    };
    for (auto& c : cases) {
        engine::LogCapture log;
        // The pieces join to text such as {"simulation": {"fillRate": 1.5}}, so each case sets a
        // single knob and the others must stay at their defaults as well.
        auto s = ServiceSettings::FromJsonText(std::string(R"({"simulation": {)") + c.json + "}}");
        EXPECT_TRUE(log.Contains(std::string("simulation.") + c.key)) << c.json;
        EXPECT_EQ(s.sim.bannerRefresh, d.bannerRefresh) << c.json;
        EXPECT_EQ(s.sim.latencyMin, d.latencyMin) << c.json;
        EXPECT_EQ(s.sim.fillRate, d.fillRate) << c.json;
        EXPECT_EQ(s.sim.firebaseDependencyFailures, d.firebaseDependencyFailures) << c.json;
        EXPECT_EQ(s.sim.rewardedLength, d.rewardedLength) << c.json;
    }
    auto ok = ServiceSettings::FromJsonText(R"({"simulation": {"bannerRefresh": 45, "firebaseDependencyFailures": 2}})");
    EXPECT_EQ(ok.sim.bannerRefresh, 45);
    EXPECT_EQ(ok.sim.firebaseDependencyFailures, 2);
    std::string error;
    // The brackets balance, so depth is the only thing to object to. It has to come back as an
    // error text, not exhaust the stack.
    ServiceSettings::FromJsonText(std::string(100000, '[') + std::string(100000, ']'), &error);
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

}  // namespace
