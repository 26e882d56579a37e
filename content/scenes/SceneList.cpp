#include "content/scenes/SceneList.h"

#include <initializer_list>
#include <set>
#include <string_view>
#include <vector>

#include "content/scenes/Battle.h"
#include "content/scenes/BattleRewards.h"
#include "content/scenes/Gallery.h"
#include "content/scenes/Home.h"
#include "content/scenes/Loading.h"
#include "content/scenes/MonsterPictures.h"
#include "content/scenes/MixMonsterNormal.h"
#include "content/scenes/MonsterBattle.h"
#include "content/scenes/MixMonsterRandom.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/Mixbeat.h"
#include "content/scenes/Party.h"
#include "content/scenes/Story.h"
#include "content/art/ArtNames.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/battle/Battle.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"

namespace content {

namespace {
struct SceneEntry {
    const char* name;
    engine::SceneBuilder build;
    // What its first frame draws besides the interface Home already holds.
    std::vector<std::string> (*picturesAhead)() = nullptr;
    // The sounds its builder takes (decoding them would stop the frame it is built in).
    std::vector<std::string> (*soundsAhead)() = nullptr;
};

// Registered pictures whose names start with one of the prefixes.
std::vector<std::string> Named(std::vector<std::string> first, std::initializer_list<std::string_view> prefixes) {
    for (std::string& name : engine::SpriteRegistry::Global().Names())
        for (std::string_view p : prefixes)
            if (name.starts_with(p)) {
                first.push_back(std::move(name));
                break;
            }
    return first;
}

// The player's monsters as the stage's cards show them; of a long
// collection the two ends, where its list opens and where new ones join.
void AddCollectionPictures(std::vector<std::string>& out) {
    constexpr size_t kEnd = 12;
    const DataManager* store = DataManager::Current();
    const DataUser* user = store ? store->GetData<DataUser>() : nullptr;
    if (!user || !user->DataSave()) return;
    const std::vector<CharacterSaveData>& all = user->DataSave()->ListCharacterParty;
    for (size_t i = 0; i < all.size(); ++i)
        if ((i < kEnd || i + kEnd >= all.size()) && all[i].characterData)
            AddMonsterPictures(*all[i].characterData, store, out);
}

std::vector<std::string> MixbeatAhead() {
    std::vector<std::string> out = Named({art::ui::kBgMixbeat, art::ui::kSplash}, {"mix/", "ui/"});
    AddCollectionPictures(out);
    return out;
}
std::vector<std::string> PartyAhead() { return Named({art::ui::kSplash}, {"party/", "ui/"}); }
std::vector<std::string> BattleAhead() {
    std::vector<std::string> out =
        Named(RewardTrackPictures(), {"battle/", "note/", "ui/", "reward/", "box/", "fx/"});
    out.insert(out.begin(), {art::ui::kBgBattle, art::ui::kSplash});
    // The fighters' figures wear the first head and body until their monsters are put on.
    out.push_back(art::PartName(art::PartKind::Head, 0));
    for (const art::BodyPart& b : art::kBodyParts) out.push_back(art::BodyPartName(0, b.suffix));
    // The fighters as the battle will draw them, if nothing draws from the game's stream before it starts.
    const CatalogueSet* cats = CatalogueLoader::Loaded();
    const int tracks = cats && cats->battle ? static_cast<int>(cats->battle->tracks.size()) : 0;
    const BattlePlan plan = Battle::FightersAhead(UserData::PlayerBattleCharacters, tracks);
    for (const auto* side : {&plan.players, &plan.opponents})
        for (const CharacterData& c : *side) AddMonsterPictures(c, DataManager::Current(), out);
    return out;
}
std::vector<std::string> StoryAhead() { return Named(StoryScenePictures(), {"story/", "ui/"}); }

std::vector<std::string> BattleSounds() {
    std::vector<std::string> out;
    if (const CatalogueSet* cats = CatalogueLoader::Loaded(); cats && cats->battle)
        for (const BattleTrack& t : cats->battle->tracks) out.push_back(t.sound);
    return out;
}
std::vector<std::string> StorySounds() { return {"BG_music_story"}; }

// One line per scene.
std::vector<SceneEntry> AllScenes() {
    return {
        {"Battle", BuildBattle, BattleAhead, BattleSounds},
        {"Gallery", BuildGallery},
        {"Home", BuildHome, HomeScenePictures},
        {"Loading", BuildLoading},
        {"MixMonsterNormal", BuildMixMonsterNormal, MixMonsterScenePictures},
        {"MixMonsterRandom", BuildMixMonsterRandom, MixMonsterScenePictures},
        {"Mixbeat", BuildMixbeat, MixbeatAhead},
        {"MonsterBattle", BuildMonsterBattle},
        {"Party", BuildParty, PartyAhead},
        {"Story", BuildStory, StoryAhead, StorySounds},
    };
}
}  // namespace

bool RegisterScenes(std::string& error) {
    std::set<std::string> seen;
    for (auto& s : AllScenes()) {
        if (!s.build) {
            error = std::string("scene '") + s.name + "' has no builder";
            return false;
        }
        if (!seen.insert(s.name).second) {
            error = std::string("scene '") + s.name + "' is listed twice";
            return false;
        }
        // Every label of a built scene fits its box, whoever built it.
        engine::SceneManager::Register(s.name, [build = s.build](engine::Scene& scene) {
            build(scene);
            for (auto& root : scene.roots()) kit::FitLabels(root.get());
        });
    }
    return true;
}

std::vector<std::string> ScenePicturesAhead(const std::string& scene) {
    for (const SceneEntry& s : AllScenes())
        if (scene == s.name) return s.picturesAhead ? s.picturesAhead() : std::vector<std::string>{};
    return {};
}

std::vector<std::string> SceneSoundsAhead(const std::string& scene) {
    for (const SceneEntry& s : AllScenes())
        if (scene == s.name) return s.soundsAhead ? s.soundsAhead() : std::vector<std::string>{};
    return {};
}

}  // namespace content
