// The saved-game rules random play is held to: what a store may hold, and
// how its monster list may change.
#include "app/monkey/StoreCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/prefs/Prefs.h"
#include "engine/serial/RecordCodec.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataSaveUser.h"

namespace {

// A failed load is recorded as a test failure with the loader's error, and the caller still gets a
// default-built set: EXPECT_ does not leave the function, and ASSERT_ cannot be used in one that
// returns a value.
CatalogueSet Catalogues() {
    std::string error;
    auto set = CatalogueLoader::Load(CatalogueLoader::DefaultDir(), error);
    EXPECT_TRUE(set) << error;
    return set ? *set : CatalogueSet{};
}

// The head index is all that tells two of these monsters apart, so one number is enough to swap a
// monster for another or to push a part out of range. The acc entry with kNone is in the sound row
// too, so an empty choice must not be reported.
CharacterSaveData Monster(int head) {
    CharacterSaveData c;
    c.characterData->datas.push_back(PartData(step::head, {}, {}, head));
    c.characterData->datas.push_back(PartData(step::acc, {}, {}, PartData::kNone));
    return c;
}

// Goes through the encoded record under the DataUser key, so the check works on what a store holds
// and not on the live object. Read must return true even for out-of-range values: the result tells
// whether the store could be read, problems tells what is wrong in it.
app::StoreState Read(const DataSaveUser& u, const CatalogueSet& cat) {
    engine::Prefs prefs;
    prefs.SetString("DataUser", engine::EncodeRecord(u));
    app::StoreState s;
    std::string why;
    EXPECT_TRUE(app::StoreCheck::Read(prefs, cat, s, why)) << why;
    return s;
}

}  // namespace

TEST(StoreCheck, OutOfRangeValuesAreNamed) {
    const CatalogueSet cat = Catalogues();
    // An index equal to the count is the first bad one: with 5 heads, 4 is sound and 5 is not.
    const int heads = static_cast<int>(cat.head->contents.size());
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the head count comes in
        // as an argument.
        void (*spoil)(DataSaveUser&, int heads);
        const char* problem;  // empty: sound
    };
    // The loop puts one monster in the party before it calls spoil, so a pushed monster is
    // reported as monster 1, while the state row changes monster 0 in place.
    const Case cases[] = {
        {"sound", [](DataSaveUser&, int) {}, ""},
        {"negative coins", [](DataSaveUser& u, int) { u.coin = -1; }, "coin is -1"},
        {"head past the catalogue", [](DataSaveUser& u, int h) { u.ListHeadUnlock.push_back(h); }, "ListHeadUnlock holds"},
        {"negative unlock", [](DataSaveUser& u, int) { u.ListDanceUnlock.push_back(-1); }, "ListDanceUnlock holds -1"},
        {"map 99", [](DataSaveUser& u, int) { u.ListMapUnlock.push_back(static_cast<map>(99)); }, "ListMapUnlock holds 99"},
        {"part past the catalogue", [](DataSaveUser& u, int h) { u.ListCharacterParty.push_back(Monster(h)); },
         "monster 1 has part"},
        {"state 5", [](DataSaveUser& u, int) { u.ListCharacterParty[0].characterState = static_cast<CharacterState>(5); },
         "monster 0 has characterState 5"},
    };
    for (const Case& c : cases) {
        DataSaveUser u;
        u.coin = 10;
        // Both ends of the range, so the sound row also proves that the first and the last head
        // pass.
        u.ListHeadUnlock = {0, heads - 1};
        u.ListCharacterParty.push_back(Monster(1));
        c.spoil(u, heads);
        const app::StoreState s = Read(u, cat);
        EXPECT_TRUE(s.hasUser);
        // A sound row must leave no problem at all. The others need their text only somewhere in
        // the report, so an expected string can stop before a number that depends on the
        // catalogue's size.
        if (*c.problem == 0) EXPECT_EQ(s.problems, "") << c.name;
        else EXPECT_NE(s.problems.find(c.problem), std::string::npos) << c.name << ": " << s.problems;
    }
}

TEST(StoreCheck, PlainKeysAndOtherRecordsHoldWhatTheGameWrites) {
    const CatalogueSet cat = Catalogues();
    struct Case {
        const char* name;
        void (*spoil)(engine::Prefs&);
        const char* problem;  // empty: sound
    };
    // The rows sit on both sides of each limit. Day 8 passes while 0 and 9 are named; battle_16_0
    // passes while battle_16_1 and battle_17_0 are refused. A claim that is present must hold 1,
    // so a 0 is reported too.
    const Case cases[] = {
        {"a fresh store", [](engine::Prefs&) {}, ""},
        {"flags, counters, day and claims as the game writes them",
         [](engine::Prefs& p) {
             p.SetInt("playerpref_player_tutorial", 1);
             p.SetInt("FirstTime", 0);
             // The largest 32-bit int: a counter is refused for being negative, not for being
             // high.
             p.SetInt("SlDaMix", 2147483647);
             p.SetInt("playerpref_day_dailyreward", 8);
             p.SetInt("battle_0_1", 1);
             p.SetInt("battle_16_0", 1);  // the special reward past the track
             p.SetInt("battle_royale", 3);  // not a claim key
             p.SetString("DataCurrency", engine::EncodeRecord(CurrencySave{{0}}));
             p.SetString("DataLevel", engine::EncodeRecord(LevelSave(1, 0)));
         },
         ""},
        {"flag 2", [](engine::Prefs& p) { p.SetInt("Rate", 2); }, "Rate holds 2 (a flag)"},
        {"flag as text", [](engine::Prefs& p) { p.SetString("FirstTime", "1"); }, "FirstTime holds a text"},
        {"negative counter", [](engine::Prefs& p) { p.SetInt("playerpref_player_win_battle", -1); },
         "playerpref_player_win_battle holds -1"},
        {"day 0", [](engine::Prefs& p) { p.SetInt("playerpref_day_dailyreward", 0); }, "holds 0 (days 1 to 8)"},
        {"day 9", [](engine::Prefs& p) { p.SetInt("playerpref_day_dailyreward", 9); }, "holds 9 (days 1 to 8)"},
        {"claim past the track", [](engine::Prefs& p) { p.SetInt("battle_17_0", 1); },
         "battle_17_0 claims a battle reward the track does not hold"},
        {"special reward with an ad", [](engine::Prefs& p) { p.SetInt("battle_16_1", 1); }, "battle_16_1 claims"},
        {"claim holding 0", [](engine::Prefs& p) { p.SetInt("battle_2_0", 0); }, "battle_2_0 holds 0"},
        {"negative balance",
         [](engine::Prefs& p) { p.SetString("DataCurrency", engine::EncodeRecord(CurrencySave{{-5}})); },
         "DataCurrency balance 0 is -5"},
        {"negative level", [](engine::Prefs& p) { p.SetString("DataLevel", engine::EncodeRecord(LevelSave(-1, 0))); },
         "DataLevel holds level -1"},
        {"broken currency record", [](engine::Prefs& p) { p.SetString("DataCurrency", "!!"); },
         "the DataCurrency record does not decode"},
    };
    for (const Case& c : cases) {
        engine::Prefs prefs;
        c.spoil(prefs);
        app::StoreState s;
        std::string why;
        // The undecodable DataCurrency row gets here as well: that record becomes a problem in a
        // store that still reads, unlike a broken DataUser record, which makes the read itself
        // fail.
        ASSERT_TRUE(app::StoreCheck::Read(prefs, cat, s, why)) << c.name << ": " << why;
        if (*c.problem == 0) EXPECT_EQ(s.problems, "") << c.name;
        else EXPECT_NE(s.problems.find(c.problem), std::string::npos) << c.name << ": " << s.problems;
    }
}

TEST(StoreCheck, MonsterListChangesOnlyByBuildsAndDeletes) {
    const CatalogueSet cat = Catalogues();
    DataSaveUser u;
    u.ListCharacterParty = {Monster(1), Monster(2)};
    // Each Read encodes the user as it stands at that moment, so the later edits to u leave the
    // earlier states alone.
    const app::StoreState two = Read(u, cat);
    u.ListCharacterParty.push_back(Monster(3));
    const app::StoreState three = Read(u, cat);
    // Still two monsters, but the second is another one, so comparing the list sizes would miss
    // this change.
    u.ListCharacterParty = {Monster(1), Monster(4)};
    const app::StoreState swapped = Read(u, cat);
    u.ListCharacterParty = {};
    const app::StoreState none = Read(u, cat);

    struct Case {
        const app::StoreState *before, *after;
        int builds, deletes;
        // True when MonsterChanges should return an empty text.
        bool sound;
    };
    // Builds and deletes must account for the whole change. From two to swapped takes one delete
    // and one build; with the build alone, three monsters would be expected. From two to none
    // takes two deletes, so one is refused.
    const Case cases[] = {
        {&two, &two, 0, 0, true},       {&two, &three, 1, 0, true},  {&two, &three, 0, 0, false},
        {&three, &two, 0, 1, true},     {&three, &two, 0, 0, false}, {&two, &swapped, 1, 1, true},
        {&two, &swapped, 1, 0, false},  {&two, &none, 0, 1, false},  {&two, &none, 0, 2, true},
        {&two, &two, 1, 1, true},  // a monster built and deleted again
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::StoreCheck::MonsterChanges(*c.before, *c.after, c.builds, c.deletes).empty(), c.sound)
            << c.before->monsters.size() << " -> " << c.after->monsters.size() << " with " << c.builds << " builds, "
            << c.deletes << " deletes";
}

TEST(StoreCheck, AStoreThatDoesNotLoadIsBroken) {
    const CatalogueSet cat = Catalogues();
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("wobble_storecheck_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app::StoreState s;
    std::string why;
    EXPECT_TRUE(app::StoreCheck::ReadFolder(dir, cat, s, why)) << "no store yet is a fresh start";
    EXPECT_FALSE(s.hasUser);
    // The JSON stops inside a string, like a file cut off while being written. The unnamed stream
    // closes at the end of the statement, so the text is on disk before the next read.
    std::ofstream(dir / "prefs.json") << "{\"ints\":{\"a\":1},\"strings\":{\"DataUser\":\"ey";
    EXPECT_FALSE(app::StoreCheck::ReadFolder(dir, cat, s, why));
    EXPECT_NE(why.find("does not load"), std::string::npos) << why;
    // Now the JSON is whole and only the DataUser text is bad, which must give the other message.
    std::ofstream(dir / "prefs.json", std::ios::trunc) << "{\"ints\":{},\"floats\":{},\"strings\":{\"DataUser\":\"!!\"}}";
    EXPECT_FALSE(app::StoreCheck::ReadFolder(dir, cat, s, why));
    EXPECT_NE(why.find("does not decode"), std::string::npos) << why;
    std::filesystem::remove_all(dir);
}
