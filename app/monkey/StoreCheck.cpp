#include "app/monkey/StoreCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/serial/RecordCodec.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataSaveUser.h"

namespace app {

namespace {

constexpr const char* kUserKey = "DataUser";

// Catalogue sizes by build step (head, eyes, mouth, acc, body, dance).
std::vector<int> StepSizes(const CatalogueSet& c) {
    auto n = [](const auto& a) { return a ? static_cast<int>(a->contents.size()) : 0; };
    return {n(c.head), n(c.eyes), n(c.mouth), n(c.acc), n(c.body), n(c.dance)};
}

void CheckList(const char* name, const std::vector<int>& list, int size, std::string& problems) {
    for (int i : list)
        if (i < 0 || i >= size) problems += fmt::format("{} holds {} (catalogue of {})\n", name, i, size);
}

std::string Problems(const DataSaveUser& u, const CatalogueSet& cat) {
    std::string p;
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
        if (!c.characterData) continue;
        for (const PartData& d : c.characterData->datas) {
            const int kind = static_cast<int>(d.part);
            if (kind < 0 || kind >= static_cast<int>(sizes.size())) {
                p += fmt::format("monster {} has a part of kind {}\n", i, kind);
                continue;
            }
            if (d.index != PartData::kNone && (d.index < 0 || d.index >= sizes[kind]))
                p += fmt::format("monster {} has part {} of kind {} (catalogue of {})\n", i, d.index, kind, sizes[kind]);
        }
    }
    return p;
}

}  // namespace

bool StoreCheck::Read(const engine::Prefs& prefs, const CatalogueSet& cat, StoreState& out, std::string& why) {
    out = StoreState{};
    if (!prefs.HasKey(kUserKey)) return true;
    DataSaveUser user;
    if (engine::DecodeError e = engine::DecodeRecord(prefs.GetString(kUserKey), user); e != engine::DecodeError::None) {
        why = fmt::format("the user record does not decode: {}", engine::DecodeErrorText(e));
        return false;
    }
    out.hasUser = true;
    out.coin = user.coin;
    for (const CharacterSaveData& c : user.ListCharacterParty)
        out.monsters.push_back(c.characterData ? engine::EncodeRecord(*c.characterData) : std::string());
    out.problems = Problems(user, cat);
    return true;
}

bool StoreCheck::ReadFolder(const std::filesystem::path& dir, const CatalogueSet& cat, StoreState& out,
                            std::string& why) {
    const std::filesystem::path file = dir / engine::Prefs::kFileName;
    std::error_code ec;
    engine::Prefs prefs;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!in || !prefs.Parse(ss.str(), &error)) {
            why = fmt::format("{} does not load: {}", file.string(), error.empty() ? "cannot be read" : error);
            return false;
        }
    }
    return Read(prefs, cat, out, why);
}

std::string StoreCheck::MonsterChanges(const StoreState& before, const StoreState& after, int builds, int deletes) {
    std::map<std::string, int> count;
    for (const std::string& m : before.monsters) ++count[m];
    for (const std::string& m : after.monsters) --count[m];
    int added = 0, removed = 0;
    for (const auto& [m, n] : count) (n < 0 ? added : removed) += std::abs(n);
    std::string p;
    if (added > builds) p += fmt::format("{} monsters appeared with {} finished builds\n", added, builds);
    if (removed > deletes) p += fmt::format("{} monsters went missing with {} confirmed deletes\n", removed, deletes);
    const long long want = static_cast<long long>(before.monsters.size()) + builds - deletes;
    if (static_cast<long long>(after.monsters.size()) != want)
        p += fmt::format("{} monsters stored, {} expected ({} before, {} built, {} deleted)\n", after.monsters.size(),
                         want, before.monsters.size(), builds, deletes);
    return p;
}

}  // namespace app
