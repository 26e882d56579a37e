/*
 * Loads the shipped catalogues and pins what the game's flows rely on: counts, unlock methods,
 * prices, rarities, ids and map areas. A second group copies the catalogue directory to a
 * temporary place, breaks one detail at a time and checks that the loader refuses it with a
 * message naming the file and usually the entry. The last tests need little or no shipped content
 * and check lookups at their edges and the authoring steps on a head asset built in memory.
 */
#include "game/data/CatalogueLoader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Random.h"
#include "game/data/LevelAsset.h"

namespace fs = std::filesystem;

namespace {

// A failed load is recorded as a non-fatal failure with the loader's message, and the caller gets
// an empty set whose pointers are null.
CatalogueSet Shipped() {
    std::string error;
    auto set = CatalogueLoader::Load(CatalogueLoader::DefaultDir(), error);
    EXPECT_TRUE(set) << error;
    return set ? std::move(*set) : CatalogueSet{};
}

// Gathers the distinct ways to obtain the entries from position from onwards. An open entry counts
// as -1 whatever its method field says, so an open entry marked Ads adds -1 and not Ads. Passing 1
// for from leaves out the empty choice at position 0.
template <class Asset>
std::set<UnlockMethod> Methods(const Asset& a, size_t from) {
    std::set<UnlockMethod> out;
    for (size_t i = from; i < a.contents.size(); ++i)
        out.insert(a.contents[i].isUnlock ? static_cast<UnlockMethod>(-1) : a.contents[i].method);
    return out;
}

TEST(Catalogues, ShippedContentServesEveryFlow) {
    const CatalogueSet c = Shipped();
    // Fatal on purpose: the lines below dereference these pointers, so the test has to stop here
    // if one is null.
    ASSERT_TRUE(c.head && c.eyes && c.mouth && c.acc && c.body && c.dance && c.maps && c.congrats && c.leaderboard);
    EXPECT_EQ(c.head->contents.size(), 28u);
    EXPECT_EQ(c.eyes->contents.size(), 41u);
    EXPECT_EQ(c.mouth->contents.size(), 27u);
    EXPECT_EQ(c.acc->contents.size(), 33u);
    EXPECT_EQ(c.body->contents.size(), 27u);
    EXPECT_EQ(c.dance->contents.size(), 18u);

    // These three kinds share the ItemAsset type, so one loop can cover them. The raw pointers are
    // borrowed and the set c keeps ownership.
    for (const ItemAsset* a : {c.eyes.get(), c.mouth.get(), c.acc.get()}) {
        EXPECT_TRUE(a->contents[0].spriteItem.empty());  // the empty choice
        for (size_t i = 1; i < a->contents.size(); ++i) EXPECT_FALSE(a->contents[i].spriteItem.empty());
    }
    // Every step offers open, ad, coin, reward and battle entries (past the
    // empty choice for the item steps); dances need no battle entry.
    const std::set<UnlockMethod> all{static_cast<UnlockMethod>(-1), UnlockMethod::Ads, UnlockMethod::Coin,
                                     UnlockMethod::Reward, UnlockMethod::Battle};
    EXPECT_EQ(Methods(*c.head, 0), all);
    EXPECT_EQ(Methods(*c.eyes, 1), all);
    EXPECT_EQ(Methods(*c.mouth, 1), all);
    EXPECT_EQ(Methods(*c.acc, 1), all);
    EXPECT_EQ(Methods(*c.body, 0), all);
    auto danceMethods = Methods(*c.dance, 0);
    // Inserting Battle before the comparison makes it optional for dances: the set is the same
    // afterwards whether or not the catalogue had such an entry. The other four values must still
    // be present.
    danceMethods.insert(UnlockMethod::Battle);
    EXPECT_EQ(danceMethods, all);

    // The battle's special reward.
    EXPECT_EQ(c.head->contents[26].method, UnlockMethod::Battle);
    // The position is the second to last of the catalogue in each of the four kinds: 41 eyes put
    // it at 39, 28 heads at 26, and 27 mouths or bodies at 25. Adding entries to a catalogue must
    // not move this one.
    EXPECT_EQ(c.eyes->contents[39].method, UnlockMethod::Battle);
    EXPECT_EQ(c.mouth->contents[25].method, UnlockMethod::Battle);
    EXPECT_EQ(c.body->contents[25].method, UnlockMethod::Battle);
    // The built-in monsters' parts are open from the start.
    for (int i : {2, 13}) EXPECT_TRUE(c.head->contents[i].isUnlock);
    for (int i : {3, 14}) EXPECT_TRUE(c.eyes->contents[i].isUnlock);
    for (int i : {1, 7}) EXPECT_TRUE(c.mouth->contents[i].isUnlock);
    EXPECT_TRUE(c.acc->contents[3].isUnlock);
    for (int i : {1, 7}) EXPECT_TRUE(c.body->contents[i].isUnlock);
    for (int i : {2, 3}) EXPECT_TRUE(c.dance->contents[i].isUnlock);

    // Prices, one clearly above an early balance; every rarity 1..5 in each part kind.
    float maxPrice = 0;
    // Runs over one catalogue and raises maxPrice, which is captured by reference and so carries
    // over from one call to the next. Coin entries that are already open are not held to the price
    // range. The bounds 50 and 149 are both allowed.
    auto check = [&](const auto& asset, size_t from) {
        std::set<int> rarities;
        for (size_t i = from; i < asset.contents.size(); ++i) {
            const auto& e = asset.contents[i];
            rarities.insert(e.rarity);
            if (e.method == UnlockMethod::Coin && !e.isUnlock) {
                EXPECT_GE(e.coin, 50);
                EXPECT_LE(e.coin, 149);
                maxPrice = std::max(maxPrice, e.coin);
            }
        }
        // Comparing whole sets works in both directions: a rarity missing from the catalogue
        // fails, and so does a value outside 1 to 5.
        EXPECT_EQ(rarities, (std::set<int>{1, 2, 3, 4, 5}));
    };
    check(*c.head, 0);
    check(*c.eyes, 1);
    check(*c.mouth, 1);
    check(*c.acc, 1);
    check(*c.body, 0);
    // Has to follow the five calls, because maxPrice is then the highest price over the five part
    // kinds together.
    EXPECT_GE(maxPrice, 140);

    // An entry's id must equal its position, and the icon name is built from the same number:
    // entry 4 has idHead 4 and the icon head/4/icon. Inserting an entry in the middle therefore
    // means renumbering those after it.
    for (size_t i = 0; i < c.head->contents.size(); ++i) {
        EXPECT_EQ(c.head->contents[i].idHead, static_cast<int>(i));
        EXPECT_EQ(c.head->contents[i].spriteIcon.name, "head/" + std::to_string(i) + "/icon");
    }
    for (size_t i = 0; i < c.body->contents.size(); ++i) EXPECT_EQ(c.body->contents[i].idBody, static_cast<int>(i));
    EXPECT_EQ(c.dance->contents[4].sounds, (std::vector<std::string>{"dance04_0", "dance04_1", "dance04_2"}));
    EXPECT_EQ(c.dance->contents[4].anims, c.dance->contents[4].sounds);

    // Map: centre open, four priced edges, four corners free.
    std::set<map> dirs;
    // The set drops repeated directions, so a size of 9 proves nine different areas and not merely
    // nine entries.
    for (const auto& m : c.maps->contents) dirs.insert(m.mapDir);
    EXPECT_EQ(dirs.size(), 9u);
    EXPECT_TRUE(c.maps->contents[0].isUnlock);
    for (map edge : {map::top, map::bottom, map::left, map::right}) EXPECT_GT(c.maps->GetCostMap(edge), 0);
    EXPECT_GE(c.leaderboard->contents.size(), 9u);
    EXPECT_FALSE(c.congrats->contents.empty());
    EXPECT_FALSE(c.congrats->gos.empty());
    // Sprite numbers depend only on the name.
    EXPECT_EQ(c.head->contents[3].spriteItem.instanceID, engine::SpriteRef::Named("head/3").instanceID);
}

// Gives a test its own copy of the shipped catalogues to damage, so the real files are not
// touched. SetUp clears the directory before copying, which lets a test call it again midway to
// get an undamaged copy.
class BrokenCatalogue : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("wobble-cat-" + std::to_string(::getpid()));
        // Removing a directory that does not exist is no error, while fs::copy with default
        // options fails on files that are already there. That is why the removal comes first.
        fs::remove_all(dir);
        fs::copy(CatalogueLoader::DefaultDir(), dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Changes the first match only, so from must hold enough neighbouring text to hit the intended
    // entry. A from that is not found fails the test instead of leaving the file intact. The
    // assertion leaves just this function, not the test that called it.
    void Replace(const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        auto at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader reads the file.
        std::ofstream(dir / file, std::ios::trunc) << s;
    }
    // Expects the load to fail and hands back the message for the caller to search.
    std::string Error() {
        std::string error;
        EXPECT_FALSE(CatalogueLoader::Load(dir, error));
        return error;
    }
    fs::path dir;
};

TEST_F(BrokenCatalogue, ErrorsNameTheFileAndTheEntry) {
    // In file, from is replaced by to, and want must then occur somewhere in the loader's message.
    // The message may hold more text around it.
    struct Case { const char* file; std::string from, to, want; };
    const Case cases[] = {
        {"heads.json", R"("index": 4, "method": "Ads")", R"("index": 4, "method": "Gems")", "heads.json: entry 4: \"method\""},
        {"eyes.json", R"("index": 7, "method")", R"("index": 8, "method")", "eyes.json: entry 7: \"index\" must be 7"},
        {"bodies.json", R"("index": 2, "method": "Ads", "coin": 0, "isUnlock": false, "rarity": 2)",
         R"("index": 2, "method": "Ads", "coin": 0, "isUnlock": false, "rarity": 9)", "bodies.json: entry 2: field \"rarity\""},
        {"mouths.json", R"("index": 3, "method": "Ads", "coin": 0, "isUnlock": false, "rarity": 3,)",
         R"("index": 3, "method": "Ads", "coin": 0, "isUnlock": false, "rarity": 3, "colour": 1,)", "mouths.json: entry 3: unknown field \"colour\""},
        {"dances.json", R"("isSpecialLoop": false)", R"("isSpecialLoop": "no")", "dances.json: entry 0: field \"isSpecialLoop\""},
        {"eyes.json", R"("spriteItem": "",)", R"("spriteItem": "eyes/0",)", "eyes.json: entry 0: entry 0 is the empty choice"},
        {"accessories.json", "ItemAsset", "HeadAsset", "accessories.json: \"catalogue\" must be \"ItemAsset\""},
        {"maps.json", "\"contents\"", "\"contentz\"", "maps.json: \"contents\" must be a list"},
        {"leaderboard.json", "[", "", "leaderboard.json: not valid JSON"},
        // What the battle cannot play without, and rewards it could not pay.
        {"battle.json", R"(,
    {"sound": "battle_2", "dance": "dance14_2"})", "", "battle.json: catalogue: \"tracks\" must be a list of at least 3"},
        {"battle.json", R"(, "note/4"])", "]", "battle.json: catalogue: field \"notes\" must be a list of at least 5"},
        {"battle.json", R"("level": 3, "isNeedAds": false, "coin": 0, "typeReward": 1, "rarity": 3, "id": 10)",
         R"("level": 3, "isNeedAds": false, "coin": 0, "typeReward": 1, "rarity": 3, "id": 41)",
         "battle.json: reward 6: part 41 of kind 1 is not in eyes.json"},
        {"battle.json", R"("level": 0, "isNeedAds": true)", R"("level": 0, "isNeedAds": false)",
         "battle.json: reward 1: level 0 already has a free reward"},
        {"battle.json", R"("level": 15, "isNeedAds": true)", R"("level": 16, "isNeedAds": true)",
         "battle.json: reward 31: field \"level\" must be a whole number from 0 to 15"},
    };
    for (const Case& c : cases) {
        // Restores the directory by hand, since the framework calls SetUp just once per test.
        // Without it the damage would add up, and a later case could report the error of an
        // earlier one.
        SetUp();
        Replace(c.file, c.from, c.to);
        const std::string e = Error();
        EXPECT_NE(e.find(c.want), std::string::npos) << e;
    }
    // A part the special reward gives, cut from its catalogue: the message
    // names the catalogue that lacks it (the file to mend may be either).
    SetUp();
    {
        std::ifstream in(dir / "bodies.json");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string s = ss.str();
        // Cuts from the end of entry 22 up to the bracket that closes the list, then puts back the
        // one brace that entry 22 needs. Entries 0 to 22 remain, which is the 23 in the expected
        // message, and part 25 is gone.
        const size_t cut = s.find("},\n    {\"index\": 23,");
        ASSERT_NE(cut, std::string::npos);
        s.replace(cut, s.find("\n  ]", cut) - cut, "}");
        std::ofstream(dir / "bodies.json", std::ios::trunc) << s;
    }
    EXPECT_NE(Error().find("battle.json: the special reward's part 25 of kind 4 is not in bodies.json (23 entries)"),
              std::string::npos)
        << Error();
    // bodies.json is still shortened at this point, so a fresh copy is needed before the next file
    // is removed.
    SetUp();
    fs::remove(dir / "congrats.json");
    EXPECT_NE(Error().find("congrats.json: cannot open"), std::string::npos);
}

TEST(CatalogueLookups, EdgesGiveNoneOrZero) {
    const CatalogueSet c = Shipped();
    const int n = static_cast<int>(c.head->contents.size());
    // n is one past the last head and so the smallest index that is out of range. It must give
    // null or 0 rather than read beyond the list.
    EXPECT_EQ(c.head->GetHead(n), nullptr);
    EXPECT_EQ(c.head->GetCoinValue(n), 0);
    EXPECT_EQ(c.head->GetHead(2)->name, "head/2");
    EXPECT_FALSE(c.body->GetGoBody(static_cast<int>(c.body->contents.size())));

    MapAsset m;
    // Two entries share the direction top: the first one decides the cost, 10 and not 20. A
    // direction with no entry costs 0.
    m.contents = {{false, map::top, 10}, {false, map::top, 20}};
    EXPECT_EQ(m.GetCostMap(map::top), 10);
    EXPECT_EQ(m.GetCostMap(map::left), 0);

    // Level numbers start at 1 and wrap both ways: with three levels, 4 comes back to L1 and 0
    // gives L3.
    LevelAsset levels;
    for (const char* name : {"L1", "L2", "L3"}) levels.levelsList.push_back(engine::Prefab{name, nullptr});
    EXPECT_EQ(levels.GetLevel(1).name, "L1");
    EXPECT_EQ(levels.GetLevel(4).name, "L1");
    EXPECT_EQ(levels.GetLevel(0).name, "L3");

    // The two picks follow one another directly and must be different objects, so the same
    // congratulation does not come twice in a row.
    auto a = c.congrats->GetRandom(), b = c.congrats->GetRandom();
    EXPECT_NE(a.get(), b.get());
    EXPECT_FALSE(a->sprite.empty());
    EXPECT_FALSE(a->goFx.empty());
}

TEST(CatalogueAuthoring, UpdateSpriteRandomListAndHeadIds) {
    HeadAsset h;
    for (int i = 0; i < 45; ++i) h.AddingSprites.push_back(engine::SpriteRef::Named("head/" + std::to_string(i)));
    h.UpdateSprite();
    ASSERT_EQ(h.contents.size(), 45u);
    EXPECT_EQ(h.contents[44].spriteIcon, h.contents[44].spriteItem);
    EXPECT_EQ(h.contents[44].method, UnlockMethod::Ads);
    // The fixed seed keeps the random contents the same on each run, so a failure can be repeated.
    engine::Random rng(7);
    h.RandomList(rng);
    // With 45 heads, positions 0 to 40 must stay locked. An open entry may appear among the last
    // four, which is why the price check below skips open ones.
    for (int i = 0; i < 41; ++i) EXPECT_FALSE(h.contents[i].isUnlock);
    for (int i = 41; i < 45; ++i)
        if (h.contents[i].method == UnlockMethod::Coin && !h.contents[i].isUnlock) {
            EXPECT_GE(h.contents[i].coin, 50);
            EXPECT_LT(h.contents[i].coin, 150);
        }
    ASSERT_TRUE(h.ValidateHeads());
    EXPECT_EQ(h.contents[17].idHead, 17);
    // The name no longer ends in the head's number, so validation must fail and name entry 3.
    h.contents[3].spriteItem = engine::SpriteRef::Named("head/three");
    std::string error;
    EXPECT_FALSE(h.ValidateHeads(&error));
    EXPECT_NE(error.find("head 3"), std::string::npos);
}

}  // namespace
