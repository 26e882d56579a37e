/*
 * Drives the player, currency and level records through their operations, and compares the state
 * in memory with the stored text and the log. A test starts with Boot, which builds a new scene
 * and sets dm, user, currency and level anew. Tests that need the built-in monsters then run a
 * frame, because the party is filled after Boot and not during it. The last test works the other
 * way round: it writes a damaged record into the store first and checks what loading makes of it.
 */
#include "DataFixture.h"
#include <cmath>
#include "engine/core/Log.h"
#include "engine/serial/Base64.h"

using namespace datatest;

namespace {

// Random play checks the monster list against these lines, so every change
// of the list writes one.
TEST_F(DataTest, EveryChangeOfTheMonsterListIsLogged) {
    // The capture has to exist before Boot and the first frame, or the lines for the built-in
    // monsters would be missed.
    engine::LogCapture log;
    Boot();
    Frames(1);
    // One line for each of the two built-in monsters. They have a line of their own, so the count
    // of ordinary additions below starts from zero.
    EXPECT_EQ(log.Count(DataUser::kBuiltInAddedLine), 2);
    CharacterSaveData built;
    user->AddCharacterSaveData(built);
    EXPECT_EQ(log.Count(DataUser::kMonsterAddedLine), 1);
    user->DeleteCharacterSaveData(built);
    user->DeleteCharacterSaveData(built);  // gone already: no change, no line
    EXPECT_EQ(log.Count(DataUser::kMonsterDeletedLine), 1);
    EXPECT_EQ(log.Count(DataUser::kMonsterAddedLine), 1);
}

TEST_F(DataTest, UnlockRules) {
    Boot();
    Frames(1);
    // Unlocking the same item twice must leave one entry in the list. The unlock belongs to one
    // step: eyes 9 says nothing about mouth 9, and a step outside the known ones counts as locked.
    user->UnlockItem(step::eyes, 9);
    user->UnlockItem(step::eyes, 9);
    const auto& eyes = user->DataSave()->ListEyeUnlock;
    EXPECT_EQ(std::count(eyes.begin(), eyes.end(), 9), 1);
    EXPECT_TRUE(user->IsUnlockItem(step::eyes, 9));
    EXPECT_FALSE(user->IsUnlockItem(step::mouth, 9));
    EXPECT_FALSE(user->IsUnlockItem(static_cast<step>(9), 0));

    // Areas behave differently from items: a repeated unlock is appended again, so top is in the
    // list twice. Code that counts areas must not take the list length for the number of open
    // ones.
    user->UnlockMap(map::top);
    user->UnlockMap(map::top);
    const auto& maps = user->DataSave()->ListMapUnlock;
    EXPECT_EQ(std::count(maps.begin(), maps.end(), map::top), 2);

    user->UpdateCoin(60);
    struct Case { float price; bool want; };
    // The price may equal the balance: with 60 coins a price of 60 is accepted and 60.5 is
    // refused. Both cases use head 12, so the second is refused although the head is already open
    // by then, and the refusal does not lock it again.
    for (Case c : {Case{60, true}, Case{60.5f, false}}) {
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs cannot pass
        // the check.
        bool got = !c.want;
        user->UnlockItem(step::head, 12, c.price, [&](bool ok) { got = ok; ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(user->GetCoin(), 60.0f);  // the caller pays
    }
    EXPECT_TRUE(user->IsUnlockItem(step::head, 12));

    // Every change is in the store at once.
    DataSaveUser stored;
    ASSERT_EQ(engine::DecodeRecord(Stored("DataUser"), stored), engine::DecodeError::None);
    // eyes and maps are references to the live lists, so the stored record is compared with memory
    // as it is now, the doubled area included.
    EXPECT_EQ(stored.ListEyeUnlock, eyes);
    EXPECT_EQ(stored.ListMapUnlock, maps);
    EXPECT_EQ(stored.coin, 60.0f);
}

TEST_F(DataTest, SettingsTutorialsAndPartyByIdentity) {
    Boot();
    Frames(1);
    user->SetMusic(false);
    user->SetNoAd(true);
    EXPECT_FALSE(user->HasMusic());
    EXPECT_TRUE(user->HasNoAd());
    user->SetTutorial(EventID::TutorialDrag, true);
    user->SetTutorial(EventID::SelectHead, true);  // no flag, still saved
    EXPECT_TRUE(user->GetTutorial(EventID::TutorialDrag));
    EXPECT_FALSE(user->GetTutorial(EventID::TutorialSelect));
    EXPECT_FALSE(user->GetTutorial(EventID::SelectHead));

    // The copy shares its characterData with the entry in the list, and that shared object is how
    // the update finds the entry to overwrite. State and position are plain values, so they reach
    // the list only through the update call.
    CharacterSaveData moved = user->GetCharacterSaveData()[1];
    moved.characterState = CharacterState::place;
    moved.worldPos = {1, 2, 0};
    user->UpdateCharacterSaveData(moved);
    EXPECT_EQ(user->GetCharacterSaveData()[1].characterState, CharacterState::place);
    CharacterSaveData stranger;  // same content, another record object
    *stranger.characterData = *moved.characterData;
    // Monsters are matched by their record object and not by content, so this delete finds nothing
    // and both monsters stay.
    user->DeleteCharacterSaveData(stranger);
    EXPECT_EQ(user->GetCharacterSaveData().size(), 2u);

    DataSaveUser stored;
    // Decoding from the store rather than reading memory shows that the setters and the update
    // save by themselves, as no save is called here.
    ASSERT_EQ(engine::DecodeRecord(Stored("DataUser"), stored), engine::DecodeError::None);
    EXPECT_FALSE(stored.isMusicOn);
    EXPECT_TRUE(stored.isTutorialDragDone);
    EXPECT_EQ(stored.ListCharacterParty[1].characterState, CharacterState::place);
    EXPECT_EQ(stored.ListCharacterParty[1].worldPos, (engine::Vec3{1, 2, 0}));
}

TEST_F(DataTest, RarityFromPartCatalogues) {
    Boot();
    // Rarities set per test: head, eyes, mouth, acc, body.
    auto set = [&](int h, int e, int m, int a, int b) {
        // Entry 1 is the one that the parts made by monster() point to, so these five values
        // decide the result.
        cats.head->contents[1].rarity = h;
        cats.eyes->contents[1].rarity = e;
        cats.mouth->contents[1].rarity = m;
        cats.acc->contents[1].rarity = a;
        cats.body->contents[1].rarity = b;
    };
    // The order of the steps matters: the checks below take slot 0 as the head and slot 3 as the
    // accessory. An accIndex of 999 means no accessory.
    auto monster = [](int accIndex) {
        CharacterData c;
        for (step s : {step::head, step::eyes, step::mouth, step::acc, step::body, step::dance})
            c.datas.emplace_back(s, engine::Vec3{}, engine::SpriteRef{}, s == step::acc ? accIndex : 1);
        return c;
    };
    // The results fit the sum of the five rarities divided by five and rounded down: 14 gives 2
    // and 20 gives 4. An empty accessory does not change the divisor, so four parts of rarity 5
    // give 20 / 5 = 4 and not 5.
    struct Case { int h, e, m, a, b, acc, want; };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 1, 1},  {2, 1, 1, 1, 1, 1, 1},   // sum 6 -> 1
        {3, 3, 3, 3, 2, 1, 2},                            // sum 14 -> 2
        {4, 4, 4, 4, 4, 1, 4},  {5, 5, 5, 5, 5, 1, 5},
        {5, 5, 5, 5, 5, 999, 4},                          // empty accessory adds nothing
    };
    for (const Case& c : cases) {
        set(c.h, c.e, c.m, c.a, c.b);
        CharacterData ch = monster(c.acc);
        // No case uses a rarity of 9, so finding it afterwards proves that the slot was left
        // alone.
        ch.rarityParts[3] = 9;
        EXPECT_EQ(ch.GetRarity(), c.want) << c.h << c.e << c.m << c.a << c.b << " acc " << c.acc;
        EXPECT_EQ(ch.rarityParts[0], c.h);
        EXPECT_EQ(ch.rarityParts[3], c.acc == 999 ? 9 : c.a);  // skipped slot keeps its value
    }
    // Built-in monster 2: four parts of rarity 1 (accessory empty).
    auto m2 = dm->LoadDataFromJson<CharacterData>(DataUser::defaultCharacter_2);
    ASSERT_TRUE(m2);
    // Four parts of rarity 1 add up to 4, which divided by five would round down to 0. The result
    // is still 1, the lowest rarity a monster can have.
    EXPECT_EQ(m2->GetRarity(), 1);

    // A part the content lacks is logged and counted as nothing.
    engine::LogCapture log;
    set(1, 1, 1, 1, 1);
    CharacterData odd = monster(1);
    // Far beyond the end of the head catalogue. The other four parts add up to 4, so the result is
    // again the lower limit of 1.
    odd.datas[0].index = 500;
    EXPECT_EQ(odd.GetRarity(), 1);
    EXPECT_TRUE(log.Contains("GetRarity"));
}

TEST_F(DataTest, CurrencyAndLevel) {
    Boot();
    std::vector<int> seen;
    currency->OnValueChange = [&](CurrencyType, int v, bool) { seen.push_back(v); };
    // A credit of 0 and the refused debit of 31 do not reach the listener: seen holds 30 after the
    // credit and 20 after the debit of 10, and nothing else. A debit of more than the balance
    // leaves it unchanged, while asking for exactly the balance is enough.
    currency->Credit(CurrencyType::Gold, 0);
    currency->Credit(CurrencyType::Gold, 30);
    EXPECT_TRUE(currency->Enough(0, 30));
    EXPECT_FALSE(currency->Debit(CurrencyType::Gold, 31));
    EXPECT_TRUE(currency->Debit(CurrencyType::Gold, 10));
    EXPECT_EQ(seen, (std::vector<int>{30, 20}));
    EXPECT_EQ(StoredJson("DataCurrency"), R"({"dataList":[0]})");  // memory only until saved
    EXPECT_EQ(currency->GetCurrency(static_cast<CurrencyType>(3)), 0);

    EXPECT_EQ(level->CurrentLevelId(), 1);
    EXPECT_EQ(level->HighestLevelId(), 0);
    // Passing level 1 makes it the highest one passed and moves on to 2. Unlike the currency
    // balance above, the change is in the store at once.
    level->PassLevel();
    EXPECT_EQ(level->CurrentLevelId(), 2);
    EXPECT_EQ(level->HighestLevelId(), 1);
    EXPECT_EQ(StoredJson("DataLevel"), R"({"currentLevel":2,"highestLevel":1,"dataList":[]})");

    // A stored currency record without balances is created fresh.
    engine::PlayerPrefs::SetString("DataCurrency", engine::Base64Encode(R"({"dataList":[]})"));
    Boot();
    EXPECT_EQ(StoredJson("DataCurrency"), R"({"dataList":[0]})");
}

}  // namespace

namespace {

// A stored record with values the game cannot use: each one is logged and
// replaced by the nearest usable value, and the rest of the record is kept.
TEST_F(DataTest, OutOfRangeRecordValuesAreLoggedAndMadeUsable) {
    const int heads = static_cast<int>(cats.head->contents.size());
    // One monster with several faults: an unknown state, money and a position that are not
    // numbers, an eye index far too large and a part of an unknown kind. JSON has no literal for
    // NaN or infinity, so they are written as strings.
    const std::string monster =
        R"({"characterState":5,"worldPos":{"x":0,"y":0,"z":0},"money":"NaN","characterData":{"datas":[)"
        R"({"index":2,"part":0,"localPos":{"x":"NaN","y":1,"z":0},"sprite":{"instanceID":0}},)"
        R"({"index":2147483647,"part":1,"localPos":{"x":0,"y":0,"z":0},"sprite":{"instanceID":0}},)"
        R"({"index":1,"part":77,"localPos":{"x":0,"y":0,"z":0},"sprite":{"instanceID":0}}]}})";
    const std::string cases[] = {R"("coin":"NaN")", R"("coin":"Infinity")", R"("coin":-1e30)"};
    for (const std::string& coin : cases) {
        // Must be written before Boot, since that is when the record is loaded. It also replaces
        // what the previous round left in the store.
        engine::PlayerPrefs::SetString(
            "DataUser", engine::Base64Encode("{" + coin + R"(,"ListHeadUnlock":[0,-1,2147483647,1],)" +
                                             R"("ListMapUnlock":[0,99],"ListCharacterParty":[)" + monster +
                                             R"(,7,"text"]})"));
        // A new capture for each coin value, so a line logged in an earlier round cannot satisfy
        // the checks of this one.
        engine::LogCapture log;
        Boot();
        Frames(1);
        const DataSaveUser& d = *user->DataSave();
        // Infinity would pass the comparison with 0, so the finite check is needed as well.
        EXPECT_TRUE(std::isfinite(d.coin) && d.coin >= 0) << coin;
        EXPECT_TRUE(log.Contains("DataUser: coin is")) << coin;
        // Unusable indices are dropped and the rest keep their order: 0, -1, 2147483647, 1 becomes
        // 0, 1.
        EXPECT_EQ(d.ListHeadUnlock, (std::vector<int>{0, 1}));
        EXPECT_TRUE(log.Contains("ListHeadUnlock holds index -1 (the catalogue has " + std::to_string(heads) + ")"));
        EXPECT_TRUE(log.Contains("ListHeadUnlock holds index 2147483647"));
        EXPECT_EQ(d.ListMapUnlock, std::vector<map>{map::center});
        EXPECT_TRUE(log.Contains("ListMapUnlock holds area 99"));
        // One usable monster is left, so the party is not empty and the frame adds no built-in
        // ones.
        ASSERT_EQ(d.ListCharacterParty.size(), 1u);  // the number and the text are no monsters
        EXPECT_TRUE(log.Contains("left out a list entry of the wrong type (number)"));
        EXPECT_TRUE(log.Contains("left out a list entry of the wrong type (string)"));
        const CharacterSaveData& c = d.ListCharacterParty[0];
        EXPECT_EQ(c.characterState, CharacterState::card);
        EXPECT_TRUE(log.Contains("characterState 5"));
        EXPECT_EQ(c.money, 0);
        const auto& parts = c.characterData->datas;
        // The two faults end differently. The part of kind 77 is removed, while the eye part with
        // the impossible index keeps its place and is set to kNone.
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_TRUE(log.Contains("part of kind 77"));
        EXPECT_EQ(parts[0].index, 2);
        EXPECT_EQ(parts[0].localPos.x, 0);
        EXPECT_EQ(parts[1].index, PartData::kNone);
        EXPECT_TRUE(log.Contains("index 2147483647 (the catalogue has"));
    }
}

}  // namespace
