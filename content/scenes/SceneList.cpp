#include "content/scenes/SceneList.h"

#include <set>
#include <vector>

#include "content/scenes/Battle.h"
#include "content/scenes/Gallery.h"
#include "content/scenes/Home.h"
#include "content/scenes/Loading.h"
#include "content/scenes/MixMonsterNormal.h"
#include "content/scenes/MonsterBattle.h"
#include "content/scenes/MixMonsterRandom.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/Mixbeat.h"
#include "content/scenes/Party.h"
#include "content/scenes/Story.h"
#include "engine/core/Scene.h"

namespace content {

namespace {
struct SceneEntry {
    const char* name;
    engine::SceneBuilder build;
};

// One line per scene.
std::vector<SceneEntry> AllScenes() {
    return {
        {"Battle", BuildBattle},
        {"Gallery", BuildGallery},
        {"Home", BuildHome},
        {"Loading", BuildLoading},
        {"MixMonsterNormal", BuildMixMonsterNormal},
        {"MixMonsterRandom", BuildMixMonsterRandom},
        {"Mixbeat", BuildMixbeat},
        {"MonsterBattle", BuildMonsterBattle},
        {"Party", BuildParty},
        {"Story", BuildStory},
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

}  // namespace content
