// The party leaderboard: the order with the player among the rivals, the
// player's own rank inside and outside the top ten, and how a row looks for
// each place.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/home/ItemLeaderboard.h"
#include "game/home/PopupLeaderboard.h"
#include "tests/game/home/HomeFixture.h"

namespace {

// Already in falling order and all above zero, so a player worth 0 belongs after all twelve.
std::vector<LeaderboardContent> Rivals() {
    std::vector<LeaderboardContent> r;
    for (int i = 0; i < 12; ++i) r.push_back({"R" + std::to_string(i), 1000.0f - 80.0f * i});  // 1000 .. 120
    return r;
}

TEST(LeaderboardRankTest, ThePlayerRanksAmongTheRivalsAndBelowThoseWorthTheSame) {
    struct Case {
        float worth;
        int index;  // where "You" stands
        int shown;  // the own row's rank
    };
    // Ranks count from 0. A worth of 300 falls between R8 with 360 and R9 with 280, so index 9 is
    // the last that shows its true place. 250 falls below R9 to index 10, where the estimate takes
    // over: (1 - 250 / 1000) x 998 = 748.5, cut to 748.
    const Case cases[] = {
        {5000, 0, 0},
        {1000, 1, 1},  // a tie goes to the rival
        {300, 9, 9},
        // Outside the top ten: (1 - worth / first) x 998, whole part.
        {250, 10, 748},
        {0, 12, 998},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worth);
        const auto ranked = PopupLeaderboard::Ranked(Rivals(), c.worth);
        // Twelve rivals plus the player: the ranking is not cut to ten here. Asserted, because the
        // next line indexes into it.
        ASSERT_EQ(ranked.size(), 13u);
        EXPECT_EQ(ranked[static_cast<size_t>(c.index)].userName, "You");
        EXPECT_EQ(PopupLeaderboard::OwnRank(ranked), c.shown);
    }
}

// NaN compares false with everything, which breaks the ordering a sort relies on, so it has to
// become 0 before ranking.
TEST(LeaderboardRankTest, AWorthThatIsNoNumberCountsAsNothing) {
    const auto ranked = PopupLeaderboard::Ranked(Rivals(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ranked.back().userName, "You");
    EXPECT_EQ(ranked.back().value, 0);
}

class LeaderboardPopupTest : public hometest::HomeTest {
protected:
    // Builds a fully wired row, both for the player's own row and as the prefab's factory. The
    // five colours all differ, so a test can tell which one was picked.
    static ItemLeaderboard* Row(engine::Object* parent) {
        engine::Object* o = Obj("ItemLeaderboard", parent);
        auto* r = o->AddComponent<ItemLeaderboard>();
        r->imgPanel = Img("imgPanel", o);
        r->imgIcon = Img("imgIcon", o);
        r->tmpRank = Txt("tmpRank", o);
        r->tmpName = Txt("tmpName", o);
        r->tmpValue = Txt("tmpValue", o);
        r->spriteCrown = "party/medal_1";
        r->sprite2nd = "party/medal_2";
        r->sprite3rd = "party/medal_3";
        r->firstColor = engine::Color::Hex(0x000001);
        r->secondColor = engine::Color::Hex(0x000002);
        r->thirdColor = engine::Color::Hex(0x000003);
        r->defaultColor = engine::Color::Hex(0x000004);
        r->mineColor = engine::Color::Hex(0x000005);
        return r;
    }
};

TEST_F(LeaderboardPopupTest, ARowShowsAMedalForTheFirstThreeAndTheOwnColourOnlyBelowEleventh) {
    Boot();
    ItemLeaderboard* r = Row(nullptr);
    struct Case {
        int rank;
        bool mine;
        unsigned colour;
        bool medal;
        const char* text;
    };
    // The rank passed in counts from 0 and the text from 1. The player's own colour starts at rank
    // 11: rank 10 still gets the default one, and in the top three the medal colour wins.
    const Case cases[] = {
        {0, true, 0x000001, true, "1"},   {1, false, 0x000002, true, "2"},  {2, false, 0x000003, true, "3"},
        {3, false, 0x000004, false, "4"}, {10, true, 0x000004, false, "11"}, {11, true, 0x000005, false, "12"},
        {11, false, 0x000004, false, "12"},
    };
    // One row is reused for all cases, so going from rank 2 to rank 3 also proves that the medal
    // is hidden again and the number comes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        r->SetValue(c.rank, "Bob", 1234, c.mine);
        EXPECT_EQ(r->imgPanel->color, engine::Color::Hex(c.colour));
        EXPECT_EQ(r->imgIcon->gameObject()->activeSelf(), c.medal);
        EXPECT_EQ(r->tmpRank->gameObject()->activeSelf(), !c.medal);
        // The number is set even while a medal hides it, so rank 0 still has the text 1.
        EXPECT_EQ(r->tmpRank->text, c.text);
        EXPECT_EQ(r->tmpValue->text, "$ 1.234.000");
    }
}

TEST_F(LeaderboardPopupTest, RebuildingKeepsTenRowsAndTheOwnRowFollowsTheWorth) {
    Boot();
    auto& w = engine::World::Get();
    w.BeginBatch();
    engine::Object* root = Obj("PopupLeaderboard");
    auto* popup = root->AddComponent<PopupLeaderboard>();
    engine::Object* content = Obj("tfContent", root);
    popup->tfContent = content->GetComponent<engine::RectTransform>();
    popup->yourRank = Row(root);
    popup->itemLeaderboard = engine::Prefabs::Register("TestLeaderboardRow", [](engine::Object* parent) {
        return Row(parent)->gameObject();
    });
    // Captured by reference, so changing it later reaches the popup at its next update. It has to
    // outlive every call to playerWorth.
    float worth = 0;
    popup->playerWorth = [&worth] { return worth; };
    w.EndBatch();
    Frames(1);
    popup->UpdateLeaderboard();
    popup->UpdateLeaderboard();
    // Two updates must still leave ten rows, not twenty, so the old ones have to be removed or
    // reused.
    EXPECT_EQ(content->children().size(), 10u);
    EXPECT_EQ(popup->yourRank->tmpRank->text, "999");  // (1 - 0) x 998, shown from 1
    worth = 1e9f;
    popup->UpdateLeaderboard();
    EXPECT_EQ(content->children().size(), 10u);
    // The new worth beats the rivals, so the own row switches from a number to a medal.
    EXPECT_TRUE(popup->yourRank->imgIcon->gameObject()->activeSelf());
}

}  // namespace
