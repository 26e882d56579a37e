/*
 * Checks both outcomes of ParseOptions: a result that tests false with its message in error, or
 * options whose fields can be read, including ones the command did not name.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

// Every mistake in the command is one line naming the flag, never a run on a
// folder or value the player did not mean.
TEST(Options, BadFlagsAreOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, so new wording in ParseOptions must be copied here. A flag with
    // nothing after it and one given an empty value differ: only the second ends in a got part.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number, got '-1'"},
        {{"--frames", "1e30"}, "--frames needs a whole number, got '1e30'"},
        {{"--seed", "0x10"}, "--seed needs a whole number, got '0x10'"},
        {{"--data-dir", ""}, "--data-dir needs a value, got ''"},
        {{"--config", ""}, "--config needs a value, got ''"},
        {{"--monkey", "-5"}, "--monkey needs a whole number, got '-5'"},
        {{"--monkey", "10", "--script", "x.play"}, "--monkey and --script both drive the game: give one"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    auto ok = app::ParseOptions({"--data-dir", "/tmp/w", "--frames", "0"}, error);
    // Stops the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->dataDir, "/tmp/w");
    EXPECT_EQ(ok->frames, 0);
}

TEST(Options, MonkeyPlaysHeadless) {
    std::string error;
    auto o = app::ParseOptions({"--monkey", "180", "--seed", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->monkey, 180);
    EXPECT_TRUE(o->headless);
    auto none = app::ParseOptions({}, error);
    ASSERT_TRUE(none);
    // The value for no monkey run is one a command cannot give, as --monkey refuses negatives such
    // as -5.
    EXPECT_EQ(none->monkey, -1);
}
