/*
 * Holds the player's progress record, gives the game access to it and stores it after each change
 * made through its setters. A load decodes the record, RecordCheck repairs values the game cannot
 * use, and a coroutine then puts the built-in monsters into an empty party. When nothing was
 * stored, NewData builds the record and the same waiting coroutine completes it. Accessors first
 * test that the record exists, because it is null until one of these two paths has run.
 */
#include "game/data/DataUser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/BodyAsset.h"
#include "game/data/DanceAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/MapAsset.h"

// Built from the monster table once; a test decodes them back to its digits.
const std::string DataUser::defaultCharacter_1 =
    "eyJkYXRhcyI6W3siaW5kZXgiOjIsInBhcnQiOjAsImxvY2FsUG9zIjp7IngiOjAuMCwieSI6MC4wLCJ6IjowLjB9LCJzcHJpdGUiOnsiaW5zdGFuY2VJRCI6MzE1MjR9fSx7ImluZGV4IjozLCJwYXJ0IjoxLCJsb2NhbFBvcyI6eyJ4IjotMy42NTA3ODQ0OTI0OTI2NzZlLTcsInkiOjEuMDAwMDAwNDc2ODM3MTU4MywieiI6MC4wfSwic3ByaXRlIjp7Imluc3RhbmNlSUQiOjMxNjAyfX0seyJpbmRleCI6MSwicGFydCI6MiwibG9jYWxQb3MiOnsieCI6LTAuMDU3OTk5MTExNzExOTc4OTEsInkiOi0wLjE4Mjk5OTEzNDA2MzcyMDcsInoiOjAuMH0sInNwcml0ZSI6eyJpbnN0YW5jZUlEIjozMTY2NH19LHsiaW5kZXgiOjMsInBhcnQiOjMsImxvY2FsUG9zIjp7IngiOjQuNTQ0ODU0MTY0MTIzNTM1ZS03LCJ5IjoxLjc0OTk5OTUyMzE2Mjg0MTksInoiOjAuMH0sInNwcml0ZSI6eyJpbnN0YW5jZUlEIjozMTU2MH19LHsiaW5kZXgiOjEsInBhcnQiOjQsImxvY2FsUG9zIjp7IngiOjAuMCwieSI6MC45Mzk5OTk5OTc2MTU4MTQyLCJ6IjowLjB9LCJzcHJpdGUiOnsiaW5zdGFuY2VJRCI6MzE3NDh9fSx7ImluZGV4IjozLCJwYXJ0Ijo1LCJsb2NhbFBvcyI6eyJ4IjowLjAsInkiOjAuMCwieiI6MC4wfSwic3ByaXRlIjp7Imluc3RhbmNlSUQiOjMyMTEwfX1dfQ==";
// Kept in the same encoded form as a saved record, so FillParty can read it with the manager's own
// decoder.
const std::string DataUser::defaultCharacter_2 =
    "eyJkYXRhcyI6W3siaW5kZXgiOjEzLCJwYXJ0IjowLCJsb2NhbFBvcyI6eyJ4IjowLjAsInkiOjAuMCwieiI6MC4wfSwic3ByaXRlIjp7Imluc3RhbmNlSUQiOjMxNTQ4fX0seyJpbmRleCI6MTQsInBhcnQiOjEsImxvY2FsUG9zIjp7IngiOi0zLjY1MDc4NDQ5MjQ5MjY3NmUtNywieSI6MS4wMDAwMDA0NzY4MzcxNTgzLCJ6IjowLjB9LCJzcHJpdGUiOnsiaW5zdGFuY2VJRCI6MzE2Mjh9fSx7ImluZGV4Ijo3LCJwYXJ0IjoyLCJsb2NhbFBvcyI6eyJ4IjotMC4wNTc5OTkxMTE3MTE5Nzg5MSwieSI6LTAuMTgyOTk5MTM0MDYzNzIwNywieiI6MC4wfSwic3ByaXRlIjp7Imluc3RhbmNlSUQiOjMxNjc2fX0seyJpbmRleCI6OTk5LCJwYXJ0IjozLCJsb2NhbFBvcyI6eyJ4IjotMC4wMzE2NjIwNDMxODQwNDE5OCwieSI6Mi4yOTY3NTE3Mzc1OTQ2MDQ3LCJ6IjowLjB9LCJzcHJpdGUiOnsiaW5zdGFuY2VJRCI6MH19LHsiaW5kZXgiOjcsInBhcnQiOjQsImxvY2FsUG9zIjp7IngiOjAuMCwieSI6MC45Mzk5OTk5OTc2MTU4MTQyLCJ6IjowLjB9LCJzcHJpdGUiOnsiaW5zdGFuY2VJRCI6MzIwMzZ9fSx7ImluZGV4IjoyLCJwYXJ0Ijo1LCJsb2NhbFBvcyI6eyJ4IjowLjAsInkiOjAuMCwieiI6MC4wfSwic3ByaXRlIjp7Imluc3RhbmNlSUQiOjMyMTA2fX1dfQ==";

// The guard for the public operations. It logs the operation's name and returns false when there
// is no record, so callers can leave or fall back to a default before touching dataSave.
bool DataUser::Require(const char* op) const {
    if (dataSave) return true;
    engine::Log::Error(std::string("DataUser.") + op + ": the user record is not loaded");
    return false;
}

void DataUser::SaveData() {
    // Nothing to store before the record exists; never overwrite the stored
    // one with an empty record.
    if (!dataSave) return;
    // The whole record is encoded and the store flushed on each call, so a change is written out
    // by the time its setter returns.
    if (DataManager* dm = DataManager::Instance()) dm->SaveData(GetName(), *dataSave);
}

namespace {
// Values a stored record can hold but the game cannot use: each is logged and
// replaced by the nearest usable one (an index the catalogue lacks becomes no
// choice, an unknown unlock is left out), so one bad value never costs the
// player the rest of the record.
class RecordCheck {
public:
    explicit RecordCheck(DataManager* dm) : dm_(dm) {}

    // Repairs the record in place. The corrections live in memory and reach the store with the
    // next save.
    void Check(DataSaveUser& d) {
        Coin("coin", d.coin);
        Unlocks("ListHeadUnlock", d.ListHeadUnlock, Count(step::head));
        Unlocks("ListEyeUnlock", d.ListEyeUnlock, Count(step::eyes));
        Unlocks("ListMouthUnlock", d.ListMouthUnlock, Count(step::mouth));
        Unlocks("ListAccUnlock", d.ListAccUnlock, Count(step::acc));
        Unlocks("ListBodyUnlock", d.ListBodyUnlock, Count(step::body));
        Unlocks("ListDanceUnlock", d.ListDanceUnlock, Count(step::dance));
        // Areas are valid from 0 to topleft, the upper bound used here; an area added after it in
        // the enum would be dropped on load unless this bound moves too.
        std::erase_if(d.ListMapUnlock, [&](map m) {
            const int v = static_cast<int>(m);
            if (v >= 0 && v <= static_cast<int>(map::topleft)) return false;
            Bad(fmt::format("ListMapUnlock holds area {}", v), "left out");
            return true;
        });
        for (size_t i = 0; i < d.ListCharacterParty.size(); ++i) Monster(i, d.ListCharacterParty[i]);
    }

private:
    static void Bad(const std::string& what, const char* done) {
        engine::Log::Warning(fmt::format("DataUser: {}; {}", what, done));
    }
    // -1: the catalogue is not loaded, so nothing can be judged.
    int Count(step s) const {
        if (!dm_) return -1;
        // A generic lambda, because the catalogue classes differ and only their contents member is
        // used. A missing catalogue gives -1, which differs from an empty one with 0.
        auto size = [](const auto* a) { return a ? static_cast<int>(a->contents.size()) : -1; };
        switch (s) {
            case step::head: return size(dm_->GetAsset<HeadAsset>());
            case step::body: return size(dm_->GetAsset<BodyAsset>());
            case step::dance: return size(dm_->GetAsset<DanceAsset>());
            // Eyes, mouth and accessory have no asset class of their own here; they are found by
            // their step.
            default: return size(dm_->GetItemAsset(s));
        }
    }
    // NaN, negative amounts and minus infinity become 0; plus infinity becomes the largest float.
    // The isfinite test comes first because a plain comparison would not single out infinity.
    static void Coin(const char* name, float& v) {
        if (std::isfinite(v) && v >= 0) return;
        const float fixed = std::isnan(v) || v < 0 ? 0.0f : std::numeric_limits<float>::max();
        Bad(fmt::format("{} is {}", name, v), fixed == 0 ? "counted as 0" : "counted as the largest amount");
        v = fixed;
    }
    static void Unlocks(const char* name, std::vector<int>& list, int count) {
        // Without a catalogue the list stays as it is; otherwise a failed content load would wipe
        // the player's unlocks.
        if (count < 0) return;
        std::erase_if(list, [&](int i) {
            // With a count of 10, indexes 0 to 9 stay, while -1 and 10 are removed.
            if (i >= 0 && i < count) return false;
            Bad(fmt::format("{} holds index {} (the catalogue has {})", name, i, count), "left out");
            return true;
        });
    }
    void Monster(size_t n, CharacterSaveData& c) {
        // The state was read from a stored number, so the enum can hold a value that matches none
        // of its names. It is compared and logged as an int.
        const int state = static_cast<int>(c.characterState);
        if (state != static_cast<int>(CharacterState::card) && state != static_cast<int>(CharacterState::place)) {
            Bad(fmt::format("monster {} has characterState {}", n, state), "kept as a card");
            c.characterState = CharacterState::card;
        }
        // Only NaN and infinities are replaced here; unlike the coin balance, a negative finite
        // amount is kept.
        if (!std::isfinite(c.money)) {
            Bad(fmt::format("monster {} has money {}", n, c.money), "counted as 0");
            c.money = 0;
        }
        // A monster without a part record stays in the party; there is just nothing more to check.
        if (!c.characterData) return;
        auto& parts = c.characterData->datas;
        // Unknown kinds must go before the index check below, since Count would look for a
        // catalogue that belongs to no real kind.
        std::erase_if(parts, [&](const PartData& p) {
            const int kind = static_cast<int>(p.part);
            if (kind >= 0 && kind <= static_cast<int>(step::dance)) return false;
            Bad(fmt::format("monster {} has a part of kind {}", n, kind), "left out");
            return true;
        });
        for (PartData& p : parts) {
            const int count = Count(p.part);
            // kNone is tested first because it is a legal value that lies outside a normal
            // catalogue; without this an empty choice would be logged on each load. For a count of
            // 12, index 11 stays and index 12 becomes kNone.
            if (p.index == PartData::kNone || count < 0 || (p.index >= 0 && p.index < count)) continue;
            Bad(fmt::format("monster {} has {} index {} (the catalogue has {})", n, static_cast<int>(p.part), p.index,
                            count),
                "counted as no choice");
            p.index = PartData::kNone;
        }
        for (PartData& p : parts)
            for (float* f : {&p.localPos.x, &p.localPos.y, &p.localPos.z})
                if (!std::isfinite(*f)) {
                    // Logged before the reset so that the message shows the bad value.
                    Bad(fmt::format("monster {} has a part position of {}", n, *f), "counted as 0");
                    *f = 0;
                }
    }

    // Borrowed, not owned. It may be null, in which case the checks that need a catalogue are
    // skipped.
    DataManager* dm_;
};
}  // namespace

// Replaces the record with the stored one, or with null when there is none or it cannot be read.
// The repair runs before the coroutine starts, so the party is judged on checked data. The party
// flag is reset because each load brings a new record that must be looked at again.
void DataUser::LoadData() {
    DataManager* dm = DataManager::Instance();
    dataSave = dm ? dm->LoadData<DataSaveUser>(GetName()) : nullptr;
    if (dataSave) RecordCheck(dm).Check(*dataSave);
    partyFilled_ = false;
    StartCoroutine(FillPartyWhenPresent());
}

engine::Routine DataUser::FillPartyWhenPresent() {
    // After a load that found nothing, dataSave is still null here and is set later by NewData.
    // Waiting lets one routine serve both the loaded and the new record.
    co_await engine::Wait::Until([this] { return dataSave != nullptr; });
    FillParty();
}

// Needs a loaded record. The flag is set before the early return, so a party that already has
// monsters counts as filled too. An empty party gets the built-in monsters whatever the reason it
// is empty, so a player who deleted every monster finds them again after the next load.
void DataUser::FillParty() {
    partyFilled_ = true;
    auto& party = dataSave->ListCharacterParty;
    if (!party.empty()) return;
    DataManager* dm = DataManager::Instance();
    for (const std::string* text : {&defaultCharacter_1, &defaultCharacter_2}) {
        auto character = dm->LoadDataFromJson<CharacterData>(*text);
        // A text that fails to decode is skipped, and the other one is still added.
        if (!character) continue;
        CharacterSaveData save;
        save.characterState = CharacterState::card;
        // Each built-in monster gets its own object, which is also the identity that update and
        // delete search for.
        save.characterData = std::shared_ptr<CharacterData>(std::move(character));
        party.push_back(std::move(save));
        engine::Log::Info(kBuiltInAddedLine);
    }
    // For a new player this is the first time the record is stored, since NewData itself only
    // builds it in memory.
    SaveData();
}

// Builds a fresh record with the default settings and the content marked as unlocked. It neither
// saves nor fills the party; after a load that found nothing, the waiting FillPartyWhenPresent
// does both.
void DataUser::NewData() {
    auto d = std::make_unique<DataSaveUser>();
    d->isNoAd = false;
    d->startTime = engine::DateTime::Now();
    // Only this text is stored; startTime itself is not part of the saved form.
    d->startTimeString = d->startTime.ToString();
    d->isVibrationOn = d->isMusicOn = d->isSoundOn = true;
    d->isTutorialDragDone = d->isTutorialSelectDone = d->isTutorialDeleteDone = false;

    DataManager* dm = DataManager::Instance();
    // Collects the positions of the entries marked isUnlock: with entries 0 and 2 marked, the list
    // becomes 0, 2. A missing catalogue leaves its list empty.
    auto collect = [](const auto* asset, std::vector<int>& into) {
        if (!asset) return;
        for (size_t i = 0; i < asset->contents.size(); ++i)
            if (asset->contents[i].isUnlock) into.push_back(static_cast<int>(i));
    };
    if (dm) {
        collect(dm->GetAsset<HeadAsset>(), d->ListHeadUnlock);
        collect(dm->GetItemAsset(step::eyes), d->ListEyeUnlock);
        collect(dm->GetItemAsset(step::mouth), d->ListMouthUnlock);
        collect(dm->GetItemAsset(step::acc), d->ListAccUnlock);
        collect(dm->GetAsset<BodyAsset>(), d->ListBodyUnlock);
        collect(dm->GetAsset<DanceAsset>(), d->ListDanceUnlock);
        if (const MapAsset* maps = dm->GetAsset<MapAsset>())
            for (const auto& m : maps->contents)
                if (m.isUnlock) d->ListMapUnlock.push_back(m.mapDir);
    }
    // Assigned last, so whoever waits for dataSave sees a complete record. The previous record is
    // destroyed here, which ends references into its lists, such as those from
    // GetCharacterSaveData.
    dataSave = std::move(d);
}

// Without a record the && stops before dataSave is read and the answer is false. The music, sound
// and vibration queries work the same way.
bool DataUser::HasNoAd() const { return Require("HasNoAd") && dataSave->isNoAd; }
void DataUser::SetNoAd(bool isNoAd) {
    if (!Require("SetNoAd")) return;
    dataSave->isNoAd = isNoAd;
    SaveData();
}
bool DataUser::HasMusic() const { return Require("HasMusic") && dataSave->isMusicOn; }
void DataUser::SetMusic(bool isOn) {
    if (!Require("SetMusic")) return;
    dataSave->isMusicOn = isOn;
    SaveData();
}
bool DataUser::HasSound() const { return Require("HasSound") && dataSave->isSoundOn; }
void DataUser::SetSound(bool isOn) {
    if (!Require("SetSound")) return;
    dataSave->isSoundOn = isOn;
    SaveData();
}
bool DataUser::HasVibration() const { return Require("HasVibration") && dataSave->isVibrationOn; }
void DataUser::SetVibration(bool isOn) {
    if (!Require("SetVibration")) return;
    dataSave->isVibrationOn = isOn;
    SaveData();
}

// Returns a pointer into the live record, valid until the record is replaced. The method can be
// const because that covers the unique_ptr and not the record behind it, so IsUnlockItem and
// UnlockItem can share it. It returns null without logging when there is no record.
std::vector<int>* DataUser::UnlockList(step s) const {
    if (!dataSave) return nullptr;
    switch (s) {
        case step::head: return &dataSave->ListHeadUnlock;
        case step::eyes: return &dataSave->ListEyeUnlock;
        case step::mouth: return &dataSave->ListMouthUnlock;
        case step::acc: return &dataSave->ListAccUnlock;
        case step::body: return &dataSave->ListBodyUnlock;
        case step::dance: return &dataSave->ListDanceUnlock;
    }
    // Reached by a step value that matches none of the cases; callers must test for null.
    return nullptr;
}

void DataUser::UnlockItem(step s, int index) {
    if (!Require("UnlockItem")) return;
    // An index already in the list is not added twice: unlocking 3 in 0, 3 leaves the list
    // unchanged.
    if (auto* list = UnlockList(s); list && std::find(list->begin(), list->end(), index) == list->end())
        list->push_back(index);
    SaveData();
}

// Unlocks only when the balance reaches coinValue; 50 coins are enough for a value of 50. Action
// is optional and gets the outcome, with true reported after the unlock has been stored. Without a
// record it is not called at all.
void DataUser::UnlockItem(step s, int index, float coinValue, const std::function<void(bool)>& Action) {
    if (!Require("UnlockItem")) return;
    if (dataSave->coin >= coinValue) {
        UnlockItem(s, index);
        if (Action) Action(true);
    } else if (Action) {
        Action(false);
    }
}

bool DataUser::IsUnlockItem(step s, int index) const {
    const auto* list = UnlockList(s);
    return list && std::find(list->begin(), list->end(), index) != list->end();
}

float DataUser::GetCoin() const { return Require("GetCoin") ? dataSave->coin : 0.0f; }
// The argument is a change and not a new total: 100 coins with -30 become 70.
void DataUser::UpdateCoin(float coin) {
    if (!Require("UpdateCoin")) return;
    dataSave->coin += coin;
    SaveData();
}

bool DataUser::IsUnlockMap(map mapDir) const {
    if (!Require("IsUnlockMap")) return false;
    const auto& l = dataSave->ListMapUnlock;
    return std::find(l.begin(), l.end(), mapDir) != l.end();
}
void DataUser::UnlockMap(map mapDir) {
    if (!Require("UnlockMap")) return;
    dataSave->ListMapUnlock.push_back(mapDir);
    SaveData();
}

// The entry is a copy, but its characterData still points to the caller's object. That shared
// pointer is what lets the caller's copy find this entry again later.
void DataUser::AddCharacterSaveData(const CharacterSaveData& data) {
    if (!Require("AddCharacterSaveData")) return;
    dataSave->ListCharacterParty.push_back(data);
    SaveData();
    engine::Log::Info(fmt::format("{}: {} stored", kMonsterAddedLine, dataSave->ListCharacterParty.size()));
}

// Finds the entry by pointer and not by content, so two monsters built from equal parts are not
// mixed up. A copy kept from before a reload no longer matches, because loading creates new
// objects.
void DataUser::UpdateCharacterSaveData(const CharacterSaveData& data) {
    if (!Require("UpdateCharacterSaveData")) return;
    auto& l = dataSave->ListCharacterParty;
    auto it = std::find_if(l.begin(), l.end(),
                           [&](const CharacterSaveData& c) { return c.characterData == data.characterData; });
    // A monster that is not in the party is ignored: nothing is added and nothing is saved.
    if (it == l.end()) return;
    *it = data;
    SaveData();
}

void DataUser::DeleteCharacterSaveData(const CharacterSaveData& data) {
    if (!Require("DeleteCharacterSaveData")) return;
    auto& l = dataSave->ListCharacterParty;
    auto it = std::find_if(l.begin(), l.end(),
                           [&](const CharacterSaveData& c) { return c.characterData == data.characterData; });
    if (it == l.end()) return;
    // data may refer to an element of this same list, as handed out by GetCharacterSaveData, so it
    // must not be read after the erase.
    l.erase(it);
    SaveData();
    engine::Log::Info(fmt::format("{}: {} left", kMonsterDeletedLine, l.size()));
}

// Hands out the live list, not a copy. Edits made through it are stored only by a later save, and
// adding or deleting monsters can invalidate references to its elements.
std::vector<CharacterSaveData>& DataUser::GetCharacterSaveData() {
    if (!dataSave) {
        Require("GetCharacterSaveData");
        static std::vector<CharacterSaveData> none;
        // The fallback list is shared between calls, so it is emptied each time to drop whatever
        // an earlier caller put in.
        none.clear();
        return none;
    }
    return dataSave->ListCharacterParty;
}

void DataUser::SetTutorial(EventID eventID, bool value) {
    if (!Require("SetTutorial")) return;
    switch (eventID) {
        case EventID::TutorialSelect: dataSave->isTutorialSelectDone = value; break;
        case EventID::TutorialDrag: dataSave->isTutorialDragDone = value; break;
        case EventID::TutorialDelete: dataSave->isTutorialDeleteDone = value; break;
        // Other events change no flag, though the record is still saved below.
        default: break;
    }
    SaveData();
}

bool DataUser::GetTutorial(EventID eventID) const {
    if (!Require("GetTutorial")) return false;
    switch (eventID) {
        case EventID::TutorialSelect: return dataSave->isTutorialSelectDone;
        case EventID::TutorialDrag: return dataSave->isTutorialDragDone;
        case EventID::TutorialDelete: return dataSave->isTutorialDeleteDone;
        // An event without a tutorial flag reads as not done.
        default: return false;
    }
}
