#include "app/Scenes.h"

#include "engine/core/Scene.h"

namespace app {

bool RegisterScenes(std::string& error) {
    (void)error;
    // Until the game's scenes exist, the first scene is empty.
    if (!engine::SceneManager::Exists(kFirstScene)) engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {});
    return true;
}

void CreatePersistentServices() {}

}  // namespace app
