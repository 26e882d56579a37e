#include "app/AppPauseState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 'A'/'a': a full-screen ad covers the app / ends; 'B'/'b': the player
// leaves the app / comes back. The game hears each change of the two once.
TEST(AppPauseState, TheGameHearsOnePauseAndOneResumeWhateverOverlaps) {
    struct Case {
        const char* steps;
        std::vector<bool> heard;
    } cases[] = {
        {"Bb", {true, false}},
        {"Aa", {true, false}},
        {"ABba", {true, false}},  // left during an ad: resumed only when the ad is gone
        {"ABab", {true, false}},  // the ad ended while away: resumed on the return
        {"BAab", {true, false}},
        {"BBbb", {true, false}},  // repeats change nothing
        {"b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        std::vector<bool> heard;
        app::AppPauseState state([&](bool paused) { heard.push_back(paused); });
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'A' || *s == 'a') state.SetCoveredByAd(*s == 'A');
            else state.SetInBackground(*s == 'B');
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(state.paused());
    }
}

}  // namespace
