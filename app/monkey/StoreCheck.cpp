// Sections:
//   the user record   coins, unlocks, the monster list
//   plain keys        flags, counters, the daily calendar, battle claims
//   the other records currency balances, level numbers
//   reading           a store in memory or in a folder; monster list changes
#include "app/monkey/StoreCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/serial/RecordCodec.h"
#include "game/data/BattleAsset.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataSaveUser.h"
#include "game/data/VariablesDefine.h"
#include "game/rewards/DailyRewardPanel.h"

namespace app {

namespace {

constexpr const char* kUserKey = "DataUser";

// ---- the user record ----------------------------------------------------------

// Catalogue sizes by build step (head, eyes, mouth, acc, body, dance).
std::vector<int> StepSizes(const CatalogueSet& c) {
    // A catalogue that is not loaded counts as size 0, so every index into it is then reported as
    // out of range.
    auto n = [](const auto& a) { return a ? static_cast<int>(a->contents.size()) : 0; };
    // The order matters: Problems picks sizes by position for the unlock lists and uses a monster
    // part's kind directly as an index here.
    return {n(c.head), n(c.eyes), n(c.mouth), n(c.acc), n(c.body), n(c.dance)};
}

// Valid entries run from 0 to size - 1. Each bad entry adds its own line, so one call can report
// several; duplicates in the list are not checked.
void CheckList(const char* name, const std::vector<int>& list, int size, std::string& problems) {
    for (int i : list)
        if (i < 0 || i >= size) problems += fmt::format("{} holds {} (catalogue of {})\n", name, i, size);
}

// Checks the decoded user record and returns one line per broken rule, or an empty string when all
// hold. It goes on after a bad value, so a single report shows everything that is wrong.
std::string Problems(const DataSaveUser& u, const CatalogueSet& cat) {
    std::string p;
    // The isfinite test is needed beside the sign test: NaN compares false with 0 and would
    // otherwise pass.
    if (!std::isfinite(u.coin) || u.coin < 0) p += fmt::format("coin is {}\n", u.coin);
    const std::vector<int> sizes = StepSizes(cat);
    CheckList("ListHeadUnlock", u.ListHeadUnlock, sizes[0], p);
    CheckList("ListEyeUnlock", u.ListEyeUnlock, sizes[1], p);
    CheckList("ListMouthUnlock", u.ListMouthUnlock, sizes[2], p);
    CheckList("ListAccUnlock", u.ListAccUnlock, sizes[3], p);
    CheckList("ListBodyUnlock", u.ListBodyUnlock, sizes[4], p);
    CheckList("ListDanceUnlock", u.ListDanceUnlock, sizes[5], p);
    const int maps = cat.maps ? static_cast<int>(cat.maps->contents.size()) : 0;
    for (map m : u.ListMapUnlock)
        if (static_cast<int>(m) < 0 || static_cast<int>(m) >= maps)
            p += fmt::format("ListMapUnlock holds {} (catalogue of {})\n", static_cast<int>(m), maps);
    for (size_t i = 0; i < u.ListCharacterParty.size(); ++i) {
        const CharacterSaveData& c = u.ListCharacterParty[i];
        const int state = static_cast<int>(c.characterState);
        if (state != 0 && state != 1) p += fmt::format("monster {} has characterState {}\n", i, state);
        // A monster without character data has no parts to check and is not a problem in itself;
        // Read still counts it in the monster list.
        if (!c.characterData) continue;
        for (const PartData& d : c.characterData->datas) {
            const int kind = static_cast<int>(d.part);
            // The kind is checked first because it indexes sizes below; an unknown kind is
            // reported and its part index left alone, as there is no catalogue to compare it with.
            if (kind < 0 || kind >= static_cast<int>(sizes.size())) {
                p += fmt::format("monster {} has a part of kind {}\n", i, kind);
                continue;
            }
            // kNone is accepted for every kind; any other index must lie inside the catalogue of
            // that kind.
            if (d.index != PartData::kNone && (d.index < 0 || d.index >= sizes[kind]))
                p += fmt::format("monster {} has part {} of kind {} (catalogue of {})\n", i, d.index, kind, sizes[kind]);
        }
    }
    return p;
}

// ---- plain keys ---------------------------------------------------------------

using V = VariablesDefine;

// Keys the game writes only 1 or 0 to.
constexpr const char* kFlagKeys[] = {
    V::playerpref_player_tutorial,          V::playerpref_player_tutorial_mixbeat,
    V::playerpref_player_first_battle,      V::playerpref_player_tutorial_mixMonster,
    V::playerpref_player_completed_make_firstMonster, V::playerpref_player_unlock_mixbeat,
    V::playerpref_player_unlock_battle,     V::playerpref_player_first_open,
    V::playerpref_can_show_dailyreward,     "DaOpenMess7Monster",
    "FirstTime",                            "Rate",
};
// Counters only ever go up from 0.
constexpr const char* kCounterKeys[] = {V::playerpref_player_win_battle, "SlDaMix", "SlDaOpenSoundManMixBeat",
                                        "done_ads"};

// An integer key, or a line saying it holds another type.
std::optional<int> IntOf(const engine::Prefs& prefs, const std::string& key, std::string& p) {
    // An absent key gives nullopt without a line, since a fresh store need not hold it. A key of
    // the wrong type gives nullopt with a line, so callers that test the value first report it
    // only once.
    const auto kind = prefs.KindOf(key);
    if (!kind) return std::nullopt;
    if (*kind != engine::Prefs::Kind::Int) {
        p += fmt::format("{} holds a {}, not a whole number\n", key, *kind == engine::Prefs::Kind::Float ? "float" : "text");
        return std::nullopt;
    }
    return prefs.GetInt(key);
}

// A battle reward's claim key names a box of the reward track (its level and
// whether it needed an ad) or the special reward past the track.
bool IsRewardBox(const CatalogueSet& cat, int level, int needsAd) {
    // The special reward has no entry in the track, so it is accepted before the catalogue is
    // looked at: level kLevels, and only in the form without an ad.
    if (level == BattleAsset::kLevels && needsAd == 0) return true;
    if (!cat.battle) return false;
    for (const BattleRewardContent& r : cat.battle->rewards)
        if (r.level == level && (r.isNeedAds ? 1 : 0) == needsAd) return true;
    return false;
}

std::string PlainKeyProblems(const engine::Prefs& prefs, const CatalogueSet& cat) {
    std::string p;
    for (const char* key : kFlagKeys)
        if (auto v = IntOf(prefs, key, p); v && *v != 0 && *v != 1) p += fmt::format("{} holds {} (a flag)\n", key, *v);
    for (const char* key : kCounterKeys)
        if (auto v = IntOf(prefs, key, p); v && *v < 0) p += fmt::format("{} holds {} (a counter)\n", key, *v);
    // The calendar counts days 1..7 and stands at 8 once the last is taken.
    if (auto day = IntOf(prefs, V::playerpref_day_dailyreward, p);
        day && (*day < 1 || *day > DailyRewardPanel::kDays + 1))
        p += fmt::format("{} holds {} (days 1 to {})\n", V::playerpref_day_dailyreward, *day,
                         DailyRewardPanel::kDays + 1);
    // Claim keys carry their level in the name, so they cannot be listed up front like the flags;
    // every stored key is tried against the pattern.
    for (const std::string& key : prefs.Keys()) {
        int level = 0, needsAd = 0, used = 0;
        // %n stores how many characters were read and does not add to the result of 2. Comparing
        // it with the key's length rejects trailing text: "battle_3_1" reads 10 of 10 and passes
        // as level 3 with an ad, while "battle_3_1x" reads 10 of 11 and is skipped as some other
        // key.
        if (std::sscanf(key.c_str(), "battle_%d_%d%n", &level, &needsAd, &used) != 2 ||
            used != static_cast<int>(key.size()))
            continue;
        if (!IsRewardBox(cat, level, needsAd))
            p += fmt::format("{} claims a battle reward the track does not hold\n", key);
        if (auto v = IntOf(prefs, key, p); v && *v != 1) p += fmt::format("{} holds {} (claims store 1)\n", key, *v);
    }
    return p;
}

// ---- the other records ----------------------------------------------------------

template <class Record>
bool DecodeIfStored(const engine::Prefs& prefs, const char* key, Record& out, std::string& p) {
    // False means there is nothing to check in out: either the key is absent, which is fine and
    // adds no line, or the record does not decode, which adds one. Callers must look at out only
    // after true.
    if (!prefs.HasKey(key)) return false;
    if (engine::DecodeError e = engine::DecodeRecord(prefs.GetString(key), out); e != engine::DecodeError::None) {
        p += fmt::format("the {} record does not decode: {}\n", key, engine::DecodeErrorText(e));
        return false;
    }
    return true;
}

std::string OtherRecordProblems(const engine::Prefs& prefs) {
    std::string p;
    CurrencySave currency;
    if (DecodeIfStored(prefs, "DataCurrency", currency, p))
        for (size_t i = 0; i < currency.dataList.size(); ++i)
            if (currency.dataList[i] < 0) p += fmt::format("DataCurrency balance {} is {}\n", i, currency.dataList[i]);
    LevelSave level;
    if (DecodeIfStored(prefs, "DataLevel", level, p) && (level.currentLevel < 0 || level.highestLevel < 0))
        p += fmt::format("DataLevel holds level {}, highest {}\n", level.currentLevel, level.highestLevel);
    return p;
}

}  // namespace

// ---- reading ------------------------------------------------------------------

bool StoreCheck::Read(const engine::Prefs& prefs, const CatalogueSet& cat, StoreState& out, std::string& why) {
    // The result starts afresh, so a caller may reuse its StoreState. Broken rules go into
    // out.problems and still return true; false is kept for a user record that cannot be decoded,
    // with the reason in why.
    out = StoreState{};
    out.problems = PlainKeyProblems(prefs, cat) + OtherRecordProblems(prefs);
    // A store without a user record is valid: hasUser stays false and the monster list empty, but
    // problems from the other keys are kept.
    if (!prefs.HasKey(kUserKey)) return true;
    DataSaveUser user;
    if (engine::DecodeError e = engine::DecodeRecord(prefs.GetString(kUserKey), user); e != engine::DecodeError::None) {
        why = fmt::format("the user record does not decode: {}", engine::DecodeErrorText(e));
        return false;
    }
    out.hasUser = true;
    out.coin = user.coin;
    // Each monster is kept as its encoded text, which lets MonsterChanges compare monsters by
    // content. One without data becomes an empty string, so the list keeps its full length.
    for (const CharacterSaveData& c : user.ListCharacterParty)
        out.monsters.push_back(c.characterData ? engine::EncodeRecord(*c.characterData) : std::string());
    out.problems += Problems(user, cat);
    return true;
}

bool StoreCheck::ReadFolder(const std::filesystem::path& dir, const CatalogueSet& cat, StoreState& out,
                            std::string& why) {
    const std::filesystem::path file = dir / engine::Prefs::kFileName;
    std::error_code ec;
    engine::Prefs prefs;
    // A folder without the file reads as an empty store, not as an error; Read then returns true
    // with hasUser false.
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        // When the file did not open, Parse is not run and error stays empty, which selects the
        // "cannot be read" text below.
        if (!in || !prefs.Parse(ss.str(), &error)) {
            why = fmt::format("{} does not load: {}", file.string(), error.empty() ? "cannot be read" : error);
            return false;
        }
    }
    return Read(prefs, cat, out, why);
}

// Compares the two lists as multisets, so order does not matter and equal monsters are counted.
// With A, A, B before and A, C after, the counts are A 1, B 1, C -1: two removed and one added,
// which fits 1 build and 2 deletes, as 3 + 1 - 2 = 2 are stored.
std::string StoreCheck::MonsterChanges(const StoreState& before, const StoreState& after, int builds, int deletes) {
    std::map<std::string, int> count;
    for (const std::string& m : before.monsters) ++count[m];
    for (const std::string& m : after.monsters) --count[m];
    int added = 0, removed = 0;
    for (const auto& [m, n] : count) (n < 0 ? added : removed) += std::abs(n);
    std::string p;
    // Only an excess is wrong here: a monster built and deleted within the run is in neither list,
    // so fewer may appear or go missing than were counted.
    if (added > builds) p += fmt::format("{} monsters appeared with {} finished builds\n", added, builds);
    if (removed > deletes) p += fmt::format("{} monsters went missing with {} confirmed deletes\n", removed, deletes);
    // The total catches what the two limits above let through: 3 monsters before, the same 3 after
    // and 1 build pass both, yet 4 are expected. Signed arithmetic keeps the result right if
    // deletes outnumber the rest.
    const long long want = static_cast<long long>(before.monsters.size()) + builds - deletes;
    if (static_cast<long long>(after.monsters.size()) != want)
        p += fmt::format("{} monsters stored, {} expected ({} before, {} built, {} deleted)\n", after.monsters.size(),
                         want, before.monsters.size(), builds, deletes);
    return p;
}

}  // namespace app
