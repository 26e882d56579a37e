/*
 * Checks how script text becomes commands, how a bad script is refused, and that the verb table
 * agrees with the code around it. The parse tests hand whole scripts to ParsePlayScript and look
 * at its two outcomes: a list of commands with line and arguments, or an error text with no
 * commands. The last test walks the verb table and compares each row with the help text and with
 * lookup by name.
 */
#include "app/script/PlayScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "app/script/ScriptVerbs.h"

using app::ParsePlayScript;

TEST(PlayScriptParse, CommandsCommentsAndQuotes) {
    auto p = ParsePlayScript(
        "# a journey\n"
        "wait 1.5\n"
        "\n"
        "tap ScreenInGame/tfBtnNext   # next\n"
        "expect-text Label \"$ 1.234.000 \\\"ok\\\"\"\r\n"
        "expect-event ads_reward_complete placement unlock_item\n");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.commands.size(), 4u);
    EXPECT_EQ(p.commands[0].line, 2);
    EXPECT_DOUBLE_EQ(p.commands[0].number(0), 1.5);
    EXPECT_EQ(p.commands[1].args[0], "ScreenInGame/tfBtnNext");
    // The quotes keep the spaces together, each escaped quote becomes a plain one, and the
    // carriage return before the line end is not part of the argument.
    EXPECT_EQ(p.commands[2].args[1], "$ 1.234.000 \"ok\"");
    EXPECT_EQ(p.commands[3].args.size(), 3u);
}

TEST(PlayScriptParse, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\ntapp X", "line 2: unknown command 'tapp' (known: "},
        {"wait soon", "line 1: 'wait': SECONDS must be a number from 0 to 3600, got 'soon'"},
        {"tap", "line 1: 'tap' takes 1 argument(s), got 0"},
        {"drag A B 0.3 0.2 extra", "line 1: 'drag' takes 2 to 4 argument(s), got 5"},
        {"ad skip", "line 1: 'ad': expected close|reward|fail, got 'skip'"},
        {"expect-pref bool K 1", "line 1: 'expect-pref': expected int|float|string, got 'bool'"},
        {"expect-text X \"open", "line 1: unterminated quote"},
        {"expect-event e k", "line 1: 'expect-event': parameters come in KEY VALUE pairs"},
    };
    for (auto& c : cases) {
        auto p = ParsePlayScript(c.text);
        EXPECT_FALSE(p.ok()) << c.text;
        // rfind from position 0 matches only at the start, so the message must begin with this
        // text but may go on, as with the list of known verbs.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.text << " gave " << p.error;
        EXPECT_TRUE(p.commands.empty());
    }
}

// Numbers that strtod takes but no verb can use: each is refused at parse
// time, naming the argument, instead of reaching a cast or a throw.
TEST(PlayScriptParse, NumbersAreCheckedPerArgument) {
    struct Case {
        const char* text;
        const char* error;  // nullptr: accepted
    };
    // What counts is the value and not the spelling: 1e3 is whole and passes for frames, 2.5 does
    // not. 1e999 is too large for a double and is refused, while the tiny 1e-50 passes; 2147483648
    // is one past the largest 32-bit int.
    const Case cases[] = {
        {"wait -5", "SECONDS must be a number from 0 to 3600, got '-5'"},
        {"wait nan", "SECONDS must be a number"},
        {"wait inf", "SECONDS must be a number"},
        {"wait 0x10", "SECONDS must be a number"},
        {"wait 1.", nullptr},
        {"wait .5", nullptr},
        {"frames nan", "N must be a whole number"},
        {"frames 1e30", "N must be a whole number"},
        {"frames 2.5", "N must be a whole number"},
        {"frames 1e3", nullptr},
        {"hold A -1", "SECONDS must be"},
        {"touch 10 inf", "Y must be"},
        {"swipe 0 0 1e9 0", "X2 must be"},
        {"swipe 0 0 10 10 nan", "SECONDS must be"},
        {"pinch 0", "FACTOR must be"},
        {"expect-pref float KEY abc", "VALUE must be a number"},
        {"expect-pref float KEY 1e999", "VALUE must be a number"},
        {"expect-pref float KEY 1e-50", nullptr},
        {"expect-pref int KEY 2147483648", "VALUE must be a whole number"},
        {"expect-pref string KEY abc", nullptr},
    };
    for (auto& c : cases) {
        auto p = ParsePlayScript(c.text);
        if (!c.error) {
            EXPECT_TRUE(p.ok()) << c.text << " gave " << p.error;
            continue;
        }
        EXPECT_FALSE(p.ok()) << c.text;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.text << " gave " << p.error;
    }
}

TEST(PlayScriptVerbs, EveryRowRunsAndIsListedInTheHelp) {
    const std::string help = app::ScriptHelpText();
    std::set<std::string_view> seen;
    for (const app::ScriptVerb& v : app::ScriptVerbs()) {
        EXPECT_TRUE(seen.insert(v.name).second) << "twice: " << v.name;
        EXPECT_TRUE(v.handler) << v.name;
        EXPECT_LE(v.minArgs, v.maxArgs) << v.name;
        EXPECT_FALSE(v.help.empty()) << v.name;
        // The line break and indent before the name and the space after it make this match a help
        // entry of its own, not a longer verb or a mention inside a sentence.
        EXPECT_NE(help.find("\n  " + std::string(v.name) + " "), std::string::npos) << v.name;
        // Compares addresses, so the lookup must return the table's own row and not a copy.
        EXPECT_EQ(app::FindScriptVerb(v.name), &v);
    }
    EXPECT_EQ(app::FindScriptVerb("tapp"), nullptr);
}
