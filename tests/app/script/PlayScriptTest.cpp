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
        {"wait soon", "line 1: 'wait': SECONDS must be a number, got 'soon'"},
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
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.text << " gave " << p.error;
        EXPECT_TRUE(p.commands.empty());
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
        EXPECT_NE(help.find("\n  " + std::string(v.name) + " "), std::string::npos) << v.name;
        EXPECT_EQ(app::FindScriptVerb(v.name), &v);
    }
    EXPECT_EQ(app::FindScriptVerb("tapp"), nullptr);
}
