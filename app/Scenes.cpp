#include "app/Scenes.h"

#include "content/scenes/SceneList.h"
#include "engine/core/Scene.h"

namespace app {

bool RegisterScenes(std::string& error) {
    if (!content::RegisterScenes(error)) return false;
    // Until the splash loader exists, the first scene is empty.
    if (!engine::SceneManager::Exists(kFirstScene)) engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {});
    return true;
}

void CreatePersistentServices() {}

}  // namespace app
