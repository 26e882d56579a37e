/*
 * Checks the nesting depth counted from raw JSON text, and that text nested past the limit or not
 * valid is refused with its own message.
 */
#include "engine/serial/JsonInput.h"

#include <gtest/gtest.h>

using engine::kMaxJsonDepth;
using engine::ParseJsonInput;

TEST(JsonInput, DepthIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    };
    // Depth is the deepest point reached: in the third case two objects and two arrays are open at
    // once, which makes 4.
    const Case cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}]})", 4},
        {R"(["[[[[", "\"[[["])", 1},  // brackets inside strings, an escaped quote
        {"]]]][", 1},                  // broken text never counts below zero
    };
    for (auto& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonInput, RefusesNestingBeyondTheLimit) {
    auto nested = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    std::string error;
    EXPECT_FALSE(ParseJsonInput(nested(kMaxJsonDepth), &error).is_discarded()) << error;
    for (int n : {kMaxJsonDepth + 1, 100000}) {
        // Emptied so that the message checked must come from this round.
        error.clear();
        EXPECT_TRUE(ParseJsonInput(nested(n), &error).is_discarded());
        EXPECT_EQ(error, "nested deeper than 64 levels");
    }
    EXPECT_TRUE(ParseJsonInput("{", &error).is_discarded());
    EXPECT_EQ(error, "not valid JSON");
}
