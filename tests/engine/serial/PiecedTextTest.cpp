/*
 * Builds text from appended runs and shared pieces, then checks that it reads back in the order
 * added and whether JSON could hold it without escapes.
 */
#include "engine/serial/PiecedText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::PiecedText;

std::shared_ptr<const PiecedText::Shared> Shared(const char* text) {
    return std::make_shared<const PiecedText::Shared>(text);
}

// Runs and shared pieces in any order, empty ones among them, read back as
// the text they make end to end.
TEST(PiecedText, ReadsAsItsPiecesEndToEnd) {
    PiecedText t;
    t.AppendShared(Shared("ab"));
    t.runs() += "c";
    // An empty shared piece adds nothing: it is not visited below, and the size of 7 is 2 + 1 + 2
    // + 2.
    t.AppendShared(Shared(""));
    t.AppendShared(Shared("de"));
    t.runs() += "fg";
    EXPECT_EQ(t.Join(), "abcdefg");
    EXPECT_EQ(t.size(), 7u);
    std::vector<std::string> pieces;
    t.ForEachPiece([&](std::string_view p) { pieces.emplace_back(p); });
    EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "c", "de", "fg"}));
    t.Clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.Join(), "");
}

// One piece is enough to spoil the answer, so the character that needs an escape sits in the run
// in one case and in the shared piece in two.
TEST(PiecedText, TellsWhetherAnyPieceNeedsAnEscape) {
    const struct {
        const char* run;
        const char* shared;
        bool plain;
    } cases[] = {
        {"QUJD", "RA==", true},
        {"a\"b", "RA==", false},
        {"QUJD", "a\\b", false},
        {"", "line\n", false},
    };
    for (const auto& c : cases) {
        PiecedText t;
        t.runs() += c.run;
        t.AppendShared(Shared(c.shared));
        EXPECT_EQ(t.plainJson(), c.plain) << c.run << " / " << c.shared;
    }
}

}  // namespace
