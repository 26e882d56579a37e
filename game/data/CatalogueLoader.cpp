/*
 * Reads ten JSON files into one CatalogueSet and holds the set the process uses. For each file,
 * ReadFile parses the text and checks the catalogue kind, then an EntryReader takes the fields one
 * by one and throws CatalogueError at the first fault. Load turns that exception into an error
 * text and an empty result, so a half-filled set is never returned. The battle file is read last
 * because its rewards are checked against the part catalogues already in the set. LoadDefault
 * chooses the folder and replaces the set behind Loaded after a full success.
 */
#include "game/data/CatalogueLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/ResourceFolders.h"
#include "engine/serial/JsonInput.h"
#include "game/data/DataManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Thrown inside the loader only, caught in Load; carries the full message.
struct CatalogueError {
    std::string message;
};

// One catalogue entry being read: every field must be known, present and of
// the right type; the error names file, entry and field.
class EntryReader {
public:
    EntryReader(const std::string& file, const json& j, std::string where)
        : file_(file), j_(j), where_(std::move(where)) {
        if (!j_.is_object()) Fail("is not an object");
    }
    // Being noreturn lets Field and Method end on a Fail call without returning a value.
    [[noreturn]] void Fail(const std::string& what) const {
        throw CatalogueError{fmt::format("{}: {}: {}", file_, where_, what)};
    }
    // The typed getters below all fetch through here, which records the name as seen; NoOthers
    // relies on that record. A field read straight from the JSON would later be reported as
    // unknown.
    const json& Field(const char* name) {
        seen_.insert(name);
        auto it = j_.find(name);
        if (it == j_.end()) Fail(fmt::format("field \"{}\" is missing", name));
        return *it;
    }
    bool Bool(const char* name) {
        const json& v = Field(name);
        if (!v.is_boolean()) Fail(fmt::format("field \"{}\" must be true or false", name));
        return v.get<bool>();
    }
    // Both bounds are inclusive. The comparison is made in long long before narrowing, so
    // 3000000000 is refused instead of wrapping into an int. A value written as 3.0 is a
    // floating-point number in JSON and is refused too.
    int Int(const char* name, int lo, int hi) {
        const json& v = Field(name);
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            Fail(fmt::format("field \"{}\" must be a whole number from {} to {}", name, lo, hi));
        return v.get<int>();
    }
    // Whole numbers are accepted as well as fractions. There is a lower bound but no upper one,
    // and a value equal to lo passes.
    float Number(const char* name, float lo) {
        const json& v = Field(name);
        if (!v.is_number() || v.get<double>() < lo)
            Fail(fmt::format("field \"{}\" must be a number of at least {}", name, lo));
        return v.get<float>();
    }
    std::string String(const char* name, bool allowEmpty) {
        const json& v = Field(name);
        if (!v.is_string() || (!allowEmpty && v.get_ref<const std::string&>().empty()))
            Fail(fmt::format("field \"{}\" must be a{} string", name, allowEmpty ? "" : " non-empty"));
        return v.get<std::string>();
    }
    // The field must be present, but an empty string is allowed and gives an empty reference.
    // Callers that need a picture check for that themselves, because the rule differs between
    // catalogues.
    engine::SpriteRef Sprite(const char* name) {
        std::string s = String(name, true);
        return s.empty() ? engine::SpriteRef{} : engine::SpriteRef::Named(s);
    }
    std::vector<std::string> Strings(const char* name, size_t minCount) {
        const json& v = Field(name);
        if (!v.is_array() || v.size() < minCount)
            Fail(fmt::format("field \"{}\" must be a list of at least {} names", name, minCount));
        std::vector<std::string> out;
        for (const auto& e : v) {
            if (!e.is_string() || e.get_ref<const std::string&>().empty())
                Fail(fmt::format("field \"{}\" must hold only non-empty names", name));
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    engine::Vec3 Vector(const char* name) {
        const json& v = Field(name);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(fmt::format("field \"{}\" must be [x, y, z]", name));
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    // Call last: any field not read is a typo or a stale name.
    void NoOthers() const {
        for (auto& [k, _] : j_.items())
            if (!seen_.count(k)) Fail(fmt::format("unknown field \"{}\"", k));
    }

private:
    const std::string& file_;
    const json& j_;
    std::string where_;
    std::set<std::string, std::less<>> seen_;
};

// Each file names the catalogue it holds, so a file copied to the wrong
// name is caught.
json ReadFile(const fs::path& dir, const std::string& name, const char* kind) {
    const fs::path p = dir / name;
    // Binary mode keeps the platform from translating line endings, so the parser sees the bytes
    // as stored.
    std::ifstream in(p, std::ios::binary);
    if (!in) throw CatalogueError{fmt::format("{}: cannot open {}", name, p.string())};
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string why;
    json j = engine::ParseJsonInput(ss.str(), &why);
    // A discarded value is the parser's sign of failure, with the reason in why; it has to be
    // tested before the value is used as an object.
    if (j.is_discarded()) throw CatalogueError{fmt::format("{}: {}", name, why)};
    if (!j.is_object()) throw CatalogueError{fmt::format("{}: must be a JSON object", name)};
    auto k = j.find("catalogue");
    // The order of the tests matters: the iterator must be valid and hold a string before get_ref
    // may read it.
    if (k == j.end() || !k->is_string() || k->get_ref<const std::string&>() != kind)
        throw CatalogueError{fmt::format("{}: \"catalogue\" must be \"{}\"", name, kind)};
    return j;
}

// The "contents" list of a catalogue file, each entry checked for its index.
template <class Fn>
void ForEachEntry(const std::string& file, const json& root, size_t minCount, Fn fn) {
    // Besides the kind checked in ReadFile, "contents" is the one top-level field looked at here;
    // the unknown-field check applies to the entries.
    auto it = root.find("contents");
    if (it == root.end() || !it->is_array())
        throw CatalogueError{fmt::format("{}: \"contents\" must be a list", file)};
    if (it->size() < minCount)
        throw CatalogueError{fmt::format("{}: needs at least {} entries, has {}", file, minCount, it->size())};
    for (size_t i = 0; i < it->size(); ++i) {
        EntryReader r(file, (*it)[i], fmt::format("entry {}", i));
        // The stored index must equal the position: an entry at position 3 that says 4 stops the
        // load. Deleting or moving an entry in the middle is caught this way at the first entry
        // that shifted.
        if (r.Int("index", 0, 1 << 30) != static_cast<int>(i))
            r.Fail(fmt::format("\"index\" must be {}, its position (indices are saved; never reorder)", i));
        // The callback reads the entry's own fields, and NoOthers must follow it so that those
        // fields count as seen.
        fn(r, static_cast<int>(i));
        r.NoOthers();
    }
}

UnlockMethod Method(EntryReader& r) {
    // Names are matched exactly, including case, so "ads" is refused. A new unlock method needs a
    // line here before a file can use it.
    const std::string m = r.String("method", false);
    if (m == "Ads") return UnlockMethod::Ads;
    if (m == "Coin") return UnlockMethod::Coin;
    if (m == "Reward") return UnlockMethod::Reward;
    if (m == "Battle") return UnlockMethod::Battle;
    r.Fail(fmt::format("\"method\" must be Ads, Coin, Reward or Battle, not \"{}\"", m));
}

// Reads the fields shared by parts and dances. It must run before the caller's NoOthers check, and
// it leaves spriteItem unchecked because the empty choice of an item catalogue has none.
void ReadBase(EntryReader& r, BaseCharacterContent& c) {
    c.method = Method(r);
    c.coin = r.Number("coin", 0);
    c.isUnlock = r.Bool("isUnlock");
    c.rarity = r.Int("rarity", 1, 5);
    c.spriteIcon = r.Sprite("spriteIcon");
    c.spriteItem = r.Sprite("spriteItem");
    if (c.spriteIcon.empty()) r.Fail("field \"spriteIcon\" must name a picture");
    // The price matters only while the entry is locked: Coin with coin 0 fails when isUnlock is
    // false but passes when it is true.
    if (c.method == UnlockMethod::Coin && !c.isUnlock && c.coin <= 0)
        r.Fail("a locked Coin entry needs a price above 0");
}

std::shared_ptr<ItemAsset> ReadItems(const fs::path& dir, const char* file, step kind) {
    const json root = ReadFile(dir, file, "ItemAsset");
    auto asset = std::make_shared<ItemAsset>();
    asset->itemType = kind;
    // The minimum of 2 stands for the empty choice at entry 0 plus at least one real item.
    ForEachEntry(file, root, 2, [&](EntryReader& r, int i) {
        ItemContent c;
        ReadBase(r, c);
        c.spawnPosition = r.Vector("spawnPosition");
        // Entry 0 and the rest have opposite rules, so position alone tells "nothing chosen" from
        // a real item. An item inserted at the front would break this as well as the saved
        // indices.
        if (i == 0 && !c.spriteItem.empty()) r.Fail("entry 0 is the empty choice and has no item picture");
        if (i > 0 && c.spriteItem.empty()) r.Fail("field \"spriteItem\" must name a picture");
        asset->contents.push_back(std::move(c));
    });
    return asset;
}

// The battle's tracks, notes and reward track. Part rewards must name a
// real part (never a kind's empty choice); a level and ad flag pair is one
// claim in the save, so it holds one element; the special reward's four
// parts must exist.
std::shared_ptr<BattleAsset> ReadBattle(const fs::path& dir, const CatalogueSet& set) {
    const std::string file = CatalogueLoader::kBattle;
    const json root = ReadFile(dir, file, "BattleAsset");
    auto asset = std::make_shared<BattleAsset>();
    EntryReader top(file, root, "catalogue");
    // The result is dropped: ReadFile has already checked the value, and reading it again marks
    // the field as seen for NoOthers. "about" is read for the same reason and may be empty, but
    // must be present.
    top.String("catalogue", false);
    top.String("about", true);
    const json& tracks = top.Field("tracks");
    if (!tracks.is_array() || tracks.size() < static_cast<size_t>(BattleAsset::kMinTracks))
        top.Fail(fmt::format("\"tracks\" must be a list of at least {} tracks", BattleAsset::kMinTracks));
    for (size_t i = 0; i < tracks.size(); ++i) {
        EntryReader r(file, tracks[i], fmt::format("track {}", i));
        BattleTrack t;
        t.sound = r.String("sound", false);
        t.dance = r.String("dance", false);
        r.NoOthers();
        asset->tracks.push_back(std::move(t));
    }
    asset->notes = top.Strings("notes", BattleAsset::kMinNotes);
    const json& rewards = top.Field("rewards");
    if (!rewards.is_array()) top.Fail("\"rewards\" must be a list");
    // Indexed by typeReward: 0 head, 1 eyes, 2 mouth, 3 accessory, 4 body. kindFiles below must
    // keep the same order, or errors would name the wrong file. A catalogue that is not loaded
    // counts as size 0, so any part reward of that kind fails.
    const size_t sizes[] = {set.head ? set.head->contents.size() : 0, set.eyes ? set.eyes->contents.size() : 0,
                            set.mouth ? set.mouth->contents.size() : 0, set.acc ? set.acc->contents.size() : 0,
                            set.body ? set.body->contents.size() : 0};
    // A missing part is told with the catalogue that lacks it, since that is
    // the file to mend as often as this one.
    const char* const kindFiles[] = {CatalogueLoader::kHeads, CatalogueLoader::kEyes, CatalogueLoader::kMouths,
                                     CatalogueLoader::kAccessories, CatalogueLoader::kBodies};
    // Holds the level and ad flag pairs met so far.
    std::set<std::pair<int, bool>> claims;
    for (size_t i = 0; i < rewards.size(); ++i) {
        EntryReader r(file, rewards[i], fmt::format("reward {}", i));
        BattleRewardContent c;
        c.level = r.Int("level", 0, BattleAsset::kLevels - 1);
        c.isNeedAds = r.Bool("isNeedAds");
        c.coin = r.Int("coin", 0, 1 << 20);
        c.typeReward = r.Int("typeReward", 0, 4);
        c.rarity = r.Int("rarity", 0, 5);
        c.id = r.Int("id", 0, 1 << 20);
        r.NoOthers();
        // With coin above 0 the reward is money, so typeReward and id need only be within their
        // ranges and are not looked up. With coin 0 the part must exist.
        if (c.coin == 0) {
            // For example, typeReward 1 with id 0 is refused because it means no eyes, while
            // typeReward 0 with id 0 is a real head.
            const bool hasNone = c.typeReward != 0 && c.typeReward != 4;  // eyes, mouth, acc: entry 0 is none
            if (static_cast<size_t>(c.id) >= sizes[c.typeReward] || (hasNone && c.id == 0))
                r.Fail(fmt::format("part {} of kind {} is not in {} ({} entries)", c.id, c.typeReward,
                                   kindFiles[c.typeReward], sizes[c.typeReward]));
        }
        // insert reports false in second when the pair is already there. Level 3 may have one free
        // and one ad reward; a second free one at level 3 fails.
        if (!claims.insert({c.level, c.isNeedAds}).second)
            r.Fail(fmt::format("level {} already has a {} reward (each is claimed once)", c.level,
                               c.isNeedAds ? "rewarded-ad" : "free"));
        asset->rewards.push_back(c);
    }
    top.NoOthers();
    struct Fixed {
        int kind, id;
    };
    // Each id is an index, so the catalogue must be longer than it: at least 40 eyes, 26 mouths,
    // 26 bodies and 27 heads. Shortening one of them below that makes the battle file fail to
    // load.
    for (Fixed f : {Fixed{1, 39}, Fixed{2, 25}, Fixed{4, 25}, Fixed{0, 26}})
        if (static_cast<size_t>(f.id) >= sizes[f.kind])
            throw CatalogueError{fmt::format("{}: the special reward's part {} of kind {} is not in {} ({} entries)",
                                             file, f.id, f.kind, kindFiles[f.kind], sizes[f.kind])};
    return asset;
}

// The static is built on first call, so it does not depend on the initialization order of other
// files. It returns a reference so that SetLoaded can replace the pointer.
std::unique_ptr<CatalogueSet>& LoadedSlot() {
    static std::unique_ptr<CatalogueSet> loaded;
    return loaded;
}

}  // namespace

std::vector<std::shared_ptr<GameAsset>> CatalogueSet::Assets() const {
    // The list shares ownership with the set, so a change made through either is seen by both.
    // Catalogues that are not loaded are skipped, which means a position in the list does not
    // identify a kind. Eyes, mouths and accessories are left to Items.
    std::vector<std::shared_ptr<GameAsset>> out;
    for (std::shared_ptr<GameAsset> a : {std::shared_ptr<GameAsset>(head), std::shared_ptr<GameAsset>(body),
                                         std::shared_ptr<GameAsset>(dance), std::shared_ptr<GameAsset>(maps),
                                         std::shared_ptr<GameAsset>(congrats),
                                         std::shared_ptr<GameAsset>(leaderboard), std::shared_ptr<GameAsset>(battle)})
        if (a) out.push_back(a);
    return out;
}

std::vector<std::shared_ptr<ItemAsset>> CatalogueSet::Items() const {
    std::vector<std::shared_ptr<ItemAsset>> out;
    // The order is eyes, mouth, accessory, but an absent one moves the later ones up; itemType
    // identifies the kind reliably.
    for (const auto& a : {eyes, mouth, acc})
        if (a) out.push_back(a);
    return out;
}

void CatalogueSet::FillDataManager(DataManager& dm) const {
    dm.assetsList = Assets();
    dm.itemAssetList = Items();
}

std::optional<CatalogueSet> CatalogueLoader::Load(const fs::path& dir, std::string& error) {
    CatalogueSet set;
    try {
        {
            // The inner block ends the life of the parsed JSON once its entries are copied out,
            // before the next file is read.
            const json root = ReadFile(dir, kHeads, "HeadAsset");
            set.head = std::make_shared<HeadAsset>();
            ForEachEntry(kHeads, root, 1, [&](EntryReader& r, int) {
                HeadContent c;
                ReadBase(r, c);
                c.headTexture = r.Sprite("headTexture");
                c.idHead = r.Int("idHead", 0, 1 << 20);
                // Heads have no empty choice, so entry 0 needs its pictures like the others.
                if (c.spriteItem.empty() || c.headTexture.empty()) r.Fail("a head needs its item picture and texture");
                set.head->contents.push_back(std::move(c));
            });
        }
        set.eyes = ReadItems(dir, kEyes, step::eyes);
        set.mouth = ReadItems(dir, kMouths, step::mouth);
        set.acc = ReadItems(dir, kAccessories, step::acc);
        {
            const json root = ReadFile(dir, kBodies, "BodyAsset");
            set.body = std::make_shared<BodyAsset>();
            ForEachEntry(kBodies, root, 1, [&](EntryReader& r, int) {
                BobyContent c;
                ReadBase(r, c);
                // Only checked to be non-empty here. Whether a template of that name is registered
                // shows when BodyAsset::GetGoBody looks it up.
                c.go = r.String("go", false);
                c.idBody = r.Int("idBody", 0, 1 << 20);
                set.body->contents.push_back(std::move(c));
            });
        }
        {
            const json root = ReadFile(dir, kDances, "DanceAsset");
            set.dance = std::make_shared<DanceAsset>();
            ForEachEntry(kDances, root, 1, [&](EntryReader& r, int) {
                DanceContent c;
                ReadBase(r, c);
                c.sounds = r.Strings("sounds", 1);
                c.anims = r.Strings("anims", 1);
                // Position pairs them: sounds[i] goes with anims[i], so a length mismatch would
                // leave one without a partner.
                if (c.sounds.size() != c.anims.size()) r.Fail("\"sounds\" and \"anims\" are paired and need the same length");
                c.isSpecialLoop = r.Bool("isSpecialLoop");
                c.timeExitLoop = r.Number("timeExitLoop", 0);
                // Without the special loop, timeExitLoop must still be present but may be 0.
                if (c.isSpecialLoop && c.timeExitLoop <= 0) r.Fail("a special loop needs a \"timeExitLoop\" above 0");
                set.dance->contents.push_back(std::move(c));
            });
        }
        {
            const json root = ReadFile(dir, kMaps, "MapAsset");
            set.maps = std::make_shared<MapAsset>();
            ForEachEntry(kMaps, root, 1, [&](EntryReader& r, int) {
                MapContent c;
                c.isUnlock = r.Bool("isUnlock");
                // The range check comes before the cast, so a number outside 0 to 8 never becomes
                // an enum value. Extending the enum means raising this limit too.
                c.mapDir = static_cast<map>(r.Int("mapDir", 0, 8));
                c.unlockCost = r.Number("unlockCost", 0);
                set.maps->contents.push_back(c);
            });
        }
        {
            const json root = ReadFile(dir, kCongrats, "CongratsAsset");
            set.congrats = std::make_shared<CongratsAsset>();
            EntryReader r(kCongrats, root, "catalogue");
            r.String("catalogue", false);
            for (auto& s : r.Strings("contents", 1)) set.congrats->contents.push_back(engine::SpriteRef::Named(s));
            set.congrats->gos = r.Strings("gos", 1);
            r.NoOthers();
        }
        {
            const json root = ReadFile(dir, kLeaderboard, "LeaderBoardAsset");
            set.leaderboard = std::make_shared<LeaderBoardAsset>();
            ForEachEntry(kLeaderboard, root, 1, [&](EntryReader& r, int) {
                LeaderboardContent c;
                c.userName = r.String("userName", false);
                c.value = r.Number("value", 0);
                set.leaderboard->contents.push_back(std::move(c));
            });
        }
        // Must stay after the head, item and body catalogues, whose sizes it uses to check the
        // rewards.
        set.battle = ReadBattle(dir, set);
    } catch (const CatalogueError& e) {
        // Other exception types are not caught here and pass on to the caller. On success, error
        // is left as it was.
        error = "Content catalogue error: " + e.message;
        return std::nullopt;
    }
    return set;
}

fs::path CatalogueLoader::DefaultDir() {
    // An empty variable counts as unset. The folder is not tested for existence, so a wrong path
    // surfaces later as a file that Load cannot open, and the next choices are not tried.
    if (const char* c = std::getenv("WOBBLE_CONTENT_DIR"); c && *c) return c;
    if (const char* s = std::getenv("WOBBLE_SOURCE_DIR"); s && *s) return fs::path(s) / "content" / "catalogues";
    if (auto found = engine::ResourceFolders::Find("catalogues", fs::path("content") / "catalogues")) return *found;
    return {};
}

// Null until SetLoaded has run.
const CatalogueSet* CatalogueLoader::Loaded() { return LoadedSlot().get(); }

// Replacing the set destroys the previous one, so a pointer obtained earlier from Loaded must not
// be used afterwards.
void CatalogueLoader::SetLoaded(CatalogueSet set) { LoadedSlot() = std::make_unique<CatalogueSet>(std::move(set)); }

bool CatalogueLoader::LoadDefault(std::string& error) {
    const fs::path dir = DefaultDir();
    if (dir.empty()) {
        error = "No catalogue folder: " +
                engine::ResourceFolders::Looked(
                    engine::ResourceFolders::Candidates("catalogues", fs::path("content") / "catalogues")) +
                " (set WOBBLE_DATA to the folder that holds catalogues/)";
        return false;
    }
    auto set = Load(dir, error);
    if (!set) {
        // Many loader messages give just the file name, so the folder is added to tell which copy
        // was read.
        error += fmt::format(" (catalogue folder {})", dir.string());
        return false;
    }
    // Reached after a complete load; the failure returns above leave an already loaded set in
    // place.
    SetLoaded(std::move(*set));
    return true;
}
