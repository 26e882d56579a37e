// A frame that takes too long ends the run with the scene and the events
// that led there; frames that keep coming never do.
#include "app/monkey/FrameWatchdog.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/monkey/EventTrail.h"

TEST(FrameWatchdogDeathTest, AHungFrameEndsTheRunWithTheTrail) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            app::EventTrail trail;
            trail.SetScene("Party");
            for (int i = 0; i < 30; ++i) trail.Add("event " + std::to_string(i));
            app::FrameWatchdog dog(trail, std::chrono::milliseconds(200));
            std::this_thread::sleep_for(std::chrono::seconds(5));
        },
        ::testing::ExitedWithCode(app::FrameWatchdog::kHangExitCode),
        "hang: a frame took over 200 ms of real time in scene 'Party'; the last events:\n  event 10\n(.|\n)*  event 29\n");
}

TEST(FrameWatchdog, FramesThatKeepComingAreNoHang) {
    app::EventTrail trail;
    app::FrameWatchdog dog(trail, std::chrono::milliseconds(200));
    for (int i = 0; i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        dog.Beat();
    }
    SUCCEED();  // still alive past twice the limit
}
