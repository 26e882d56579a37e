/*
 * Pins the exact text the records are stored as, and when that text is written. The helpers put
 * the expected JSON together piece by piece, and the tests compare it with the decoded store
 * content, so field order and digits count as well as values. Later tests reload, change, damage
 * and delete records. Most of them call Boot to load from the store, then run a frame so that an
 * empty party is filled and saved. Boot replaces the record objects, so pointers or references
 * taken earlier must not be used after it.
 */
#include "DataFixture.h"

#include <functional>

#include "engine/core/Log.h"

using namespace datatest;

namespace {

// Writes the list without spaces, as the record writer does, because the result becomes part of an
// exact text comparison. An empty list gives [].
std::string Ints(const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
}
// Positions of the entries that are open from the start, in ascending order. A fresh player record
// must list exactly these as unlocked.
template <class Asset>
std::vector<int> OpenIndices(const Asset& a) {
    std::vector<int> out;
    for (size_t i = 0; i < a.contents.size(); ++i)
        if (a.contents[i].isUnlock) out.push_back(static_cast<int>(i));
    return out;
}
// A record written before rarityParts existed reads with five 1s.
std::string WithRarity(std::string monster) {
    // Takes off the closing brace so that the new field can be added as the last one, then closes
    // the object again: {"datas":[]} becomes {"datas":[],"rarityParts":[1,1,1,1,1]}. The text must
    // therefore end in the brace of its object.
    monster.pop_back();
    return monster + ",\"rarityParts\":[1,1,1,1,1]}";
}

TEST_F(DataTest, BuiltInMonstersDecodeToTheTableDigits) {
    for (int m : {1, 2}) {
        const std::string& constant = m == 1 ? DataUser::defaultCharacter_1 : DataUser::defaultCharacter_2;
        auto json = engine::Base64Decode(constant);
        ASSERT_TRUE(json);
        // Compared as text, because values such as 1.0000004768371583 must keep their digits and a
        // comparison of floats would hide a change in the last ones.
        EXPECT_EQ(*json, MonsterJson(m));
        CharacterData c;
        c.rarityParts = {7, 7, 7, 7, 7};
        ASSERT_EQ(engine::DecodeRecord(constant, c), engine::DecodeError::None);
        // Old form: the missing field keeps the constructor's 1s...
        CharacterData fresh;
        ASSERT_EQ(engine::DecodeRecord(constant, fresh), engine::DecodeError::None);
        EXPECT_EQ(fresh.rarityParts, (std::array<int, 5>{1, 1, 1, 1, 1}));
        // ...and every digit survives a read and write.
        EXPECT_EQ(engine::WriteJson(fresh), WithRarity(MonsterJson(m)));
    }
}

TEST_F(DataTest, FirstStartStoresTheFreshRecordWithTheBuiltInParty) {
    Boot();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DataUser"));  // stored by the fill-up, a frame later
    // Unlike the player record, the currency and level records are already stored by Boot, before
    // a frame has run.
    EXPECT_EQ(StoredJson("DataCurrency"), R"({"dataList":[0]})");
    EXPECT_EQ(StoredJson("DataLevel"), R"({"currentLevel":1,"highestLevel":0,"dataList":[]})");
    Frames(1);
    ASSERT_TRUE(user->partyFilled());
    ASSERT_EQ(user->GetCharacterSaveData().size(), 2u);
    const DataSaveUser& d = *user->DataSave();
    // A built-in monster starts in state 0 at the origin with no money. Only the comma and the
    // monster's own text differ between the two.
    std::string party;
    for (int m : {1, 2})
        party += std::string(m == 2 ? "," : "") +
                 R"({"characterState":0,"worldPos":{"x":0.0,"y":0.0,"z":0.0},"money":0.0,"characterData":)" +
                 WithRarity(MonsterJson(m)) + "}";
    // The start time depends on the clock, so it is copied from the live record. The unlock lists
    // come from the loaded catalogues, so changing what is open from the start does not break this
    // test.
    const std::string want =
        R"({"isNoAd":false,"startTimeString":")" + d.startTimeString +
        R"(","isVibrationOn":true,"isMusicOn":true,"isSoundOn":true,"coin":0.0,"isTutorialDragDone":false,)"
        R"("isTutorialSelectDone":false,"isTutorialDeleteDone":false,"ListHeadUnlock":)" + Ints(OpenIndices(*cats.head)) +
        ",\"ListEyeUnlock\":" + Ints(OpenIndices(*cats.eyes)) + ",\"ListMouthUnlock\":" + Ints(OpenIndices(*cats.mouth)) +
        ",\"ListAccUnlock\":" + Ints(OpenIndices(*cats.acc)) + ",\"ListBodyUnlock\":" + Ints(OpenIndices(*cats.body)) +
        ",\"ListDanceUnlock\":" + Ints(OpenIndices(*cats.dance)) + ",\"ListMapUnlock\":[0],\"ListCharacterParty\":[" +
        party + "]}";
    EXPECT_EQ(StoredJson("DataUser"), want);
    // The comparison above takes the time from the record itself and cannot notice a malformed
    // one, so it is parsed separately.
    EXPECT_TRUE(engine::DateTime::Parse(d.startTimeString));
}

TEST_F(DataTest, UnchangedRecordsReloadToTheSameStrings) {
    Boot();
    Frames(1);
    // Gives the record a balance that a fresh one does not have, so a reload that wrongly started
    // over would show up.
    user->UpdateCoin(12.5f);
    const std::string u = Stored("DataUser"), c = Stored("DataCurrency"), l = Stored("DataLevel");
    // The second scene loads what the first one saved, so a value that shifts a little with each
    // read and write is caught too.
    for (int scene = 0; scene < 2; ++scene) {
        Boot();
        Frames(2);
        dm->SaveAllData();
        EXPECT_EQ(Stored("DataUser"), u);
        EXPECT_EQ(Stored("DataCurrency"), c);
        EXPECT_EQ(Stored("DataLevel"), l);
    }
    // Reached through the accessor before the store's own creation hook: a
    // second take-up changes nothing either.
    dm->Initiate();
    // Gives the repeated take-up a frame in which it could fill the party again. The size check
    // below shows that it adds no second pair of monsters.
    Frames(1);
    dm->SaveAllData();
    EXPECT_EQ(Stored("DataUser"), u);
    EXPECT_EQ(user->GetCharacterSaveData().size(), 2u);
}

// Saves keep each monster's text between them: whichever way a monster is
// changed (through the record's operations, or in place through the list or
// a shared record the caller holds), the next save must store it as it is
// now, exactly as a save that encodes everything afresh.
TEST_F(DataTest, EverySaveStoresTheMonstersAsTheyAreNow) {
    Boot();
    Frames(1);
    // Fetches the list anew on each use, because adding or deleting can move its elements. It
    // returns a reference, so writes through it change the record itself.
    auto party = [&]() -> std::vector<CharacterSaveData>& { return user->GetCharacterSaveData(); };
    // The changes run in order and build on each other. The first one adds the third monster,
    // which the third change needs at position 2, and after the deletion that monster is at
    // position 1, where the last change writes its money.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a build added", [&] {
             // The contents are copied into the new record's own characterData. Copying the
             // pointer instead would make the new index appear in the first built-in monster as
             // well.
             CharacterSaveData built;
             *built.characterData = *party()[0].characterData;
             built.characterData->datas[0].index = 5;
             user->AddCharacterSaveData(built);
         }},
        {"moved on the map", [&] {
             CharacterSaveData moved = party()[1];
             moved.characterState = CharacterState::place;
             moved.worldPos = {3.25f, -1.5f, 0};
             user->UpdateCharacterSaveData(moved);
         }},
        {"a shared part changed in place, then a coin save", [&] {
             // The part changes behind the record's back, through a pointer the caller holds. The
             // save that follows is for the coins, yet it must pick up the new position.
             std::shared_ptr<CharacterData> held = party()[2].characterData;
             held->datas[1].localPos.y += 0.125f;
             user->UpdateCoin(3);
         }},
        {"rarity refreshed, then a setting saved", [&] {
             party()[0].characterData->rarityParts = {2, 3, 4, 5, 1};
             user->SetSound(false);
         }},
        {"the longer balance shifts every monster's text", [&] { user->UpdateCoin(1234.567f); }},
        {"the first one deleted", [&] { user->DeleteCharacterSaveData(party()[0]); }},
        {"money written in place", [&] {
             // A direct write saves nothing by itself, so the save has to be called here.
             party()[1].money = 7.5f;
             user->SaveData();
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // A new encoder has no text kept from earlier saves, so a monster whose old text was
        // reused by mistake makes the two strings differ. The label tells which change failed.
        EXPECT_EQ(Stored("DataUser"), engine::RecordEncoder(false).Encode(*user->DataSave())) << what;
    }
    // And a new scene loads what was stored.
    const std::string last = Stored("DataUser");
    Boot();
    Frames(2);
    dm->SaveAllData();
    EXPECT_EQ(Stored("DataUser"), last);
}

TEST_F(DataTest, UnreadableRecordIsKeptAsideAndCreatedFresh) {
    struct Case {
        // A function rather than a value, because the store is replaced for each case and the
        // write has to happen after that.
        std::function<void()> store;
        std::string kept;  // the text under "DataUser.unreadable"; empty: none kept
    };
    // Captures the text by value, since the returned function runs long after t is gone.
    auto text = [](std::string t) { return [t] { engine::PlayerPrefs::SetString("DataUser", t); }; };
    // The byte C3 opens a two-byte UTF-8 character, but a quote follows it, so the text is not
    // valid UTF-8. The next two fail differently: one ends in the middle of the object, the other
    // is valid JSON but a list instead of an object.
    const std::string badUtf8 = engine::Base64Encode("{\"coin\":\"\xC3\"}");
    const std::string cut = engine::Base64Encode("{\"coin\":");
    const std::string array = engine::Base64Encode("[]");
    const Case cases[] = {
        {text("not base64!"), "not base64!"},
        {text(badUtf8), badUtf8},
        {text(cut), cut},
        {text(array), array},
        {text(""), ""},
        // A number under a record's key: kept aside the same way, as its text.
        {[] { engine::PlayerPrefs::SetInt("DataUser", 42); }, "42"},
        {[] { engine::PlayerPrefs::SetFloat("DataUser", 1.5f); }, "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        // Starts each case with an empty store. Otherwise the text kept aside by one case would
        // still be there when the empty one checks that nothing was kept.
        engine::Prefs::UseInMemory();
        c.store();
        engine::LogCapture log;
        Boot();
        Frames(1);
        ASSERT_TRUE(user->DataSave());
        EXPECT_EQ(user->GetCharacterSaveData().size(), 2u);
        EXPECT_TRUE(log.Contains("Saved record DataUser"));
        // An empty string leaves nothing to keep, so no second key is written. The record is still
        // reported and created afresh.
        if (c.kept.empty()) EXPECT_FALSE(engine::PlayerPrefs::HasKey("DataUser.unreadable"));
        else EXPECT_EQ(engine::PlayerPrefs::GetString("DataUser.unreadable"), c.kept);
        DataSaveUser back;
        EXPECT_EQ(engine::DecodeRecord(Stored("DataUser"), back), engine::DecodeError::None);
    }
}

TEST_F(DataTest, PartyIsToppedUpOnlyWhenEmpty) {
    Boot();
    Frames(1);
    // A copy of the list, not a reference, so party[1] stays valid after the first deletion
    // shortens the real list. The copies share their record objects with it, so the deletions
    // still find their monsters.
    auto party = user->GetCharacterSaveData();
    user->DeleteCharacterSaveData(party[0]);
    user->DeleteCharacterSaveData(party[1]);
    ASSERT_TRUE(user->GetCharacterSaveData().empty());
    Boot();
    Frames(1);
    EXPECT_EQ(user->GetCharacterSaveData().size(), 2u);  // back on the next load

    // One monster is enough to stop the fill-up: after a reload and several frames the party still
    // has one and the deleted one does not return.
    user->DeleteCharacterSaveData(user->GetCharacterSaveData()[0]);
    Boot();
    Frames(3);
    EXPECT_EQ(user->GetCharacterSaveData().size(), 1u);
}

TEST_F(DataTest, PauseSavesOnlyWhenPausingAndDeleteAllWaitsForTheNextSave) {
    Boot();
    Frames(1);
    const std::string before = Stored("DataUser");
    user->DataSave()->coin = 40;  // changed in memory only
    // Called with false, which is the return from a pause, so nothing is saved and the coins
    // remain in memory only.
    dm->OnApplicationPause(false);
    EXPECT_EQ(Stored("DataUser"), before);
    dm->OnApplicationPause(true);
    EXPECT_NE(Stored("DataUser"), before);

    const std::string saved = Stored("DataUser");
    currency->Credit(CurrencyType::Gold, 5);
    level->PassLevel();
    // Clears the records in memory and leaves the stored player text as it was. The stored
    // currency shows 0 because the credit of 5 was never saved. The next save, here the one on
    // quitting, overwrites the old player record.
    dm->DeleteAllData();
    EXPECT_EQ(user->GetCoin(), 0.0f);
    EXPECT_TRUE(user->GetCharacterSaveData().empty());
    EXPECT_EQ(Stored("DataUser"), saved);
    EXPECT_EQ(StoredJson("DataCurrency"), R"({"dataList":[0]})");
    EXPECT_EQ(level->CurrentLevelId(), 1);
    dm->OnApplicationQuit();
    EXPECT_NE(Stored("DataUser"), saved);
    EXPECT_EQ(DataManager::Current(), dm);  // quit keeps the store reachable
}

TEST_F(DataTest, LookupsGiveNoneWithoutLogging) {
    Boot();
    // Starts after Boot so that the log holds just what the lookups write. The lists are then
    // emptied to make the lookups find nothing.
    engine::LogCapture log;
    dm->assetsList.clear();
    dm->itemAssetList.clear();
    EXPECT_EQ(dm->GetAsset<HeadAsset>(), nullptr);
    EXPECT_EQ(dm->GetItemAsset(step::eyes), nullptr);
    dm->gameDatasList.clear();
    EXPECT_EQ(dm->GetData<DataUser>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // Placed after the log check, which therefore says nothing about whether loading an absent key
    // writes a line.
    EXPECT_EQ(dm->LoadData<DataSaveUser>("Absent"), nullptr);
}

}  // namespace
