/*
 * Replaces the running level: the old one is cleared and destroyed first, then the new template is
 * spawned.
 */
#include "game/builder/LevelController.h"

#include "engine/core/Object.h"
#include "game/core/PoolManager.h"

using namespace engine;

void LevelController::OnLevelLoad(int levelId) {
    if (Level* old = level.Get()) {
        old->Clear();
        Destroy(old->gameObject());
    }
    level = nullptr;
    Prefab tpl = currentMapAsset.GetLevel(levelId);
    if (!tpl) return;
    Transform* t = nullptr;
    PoolManager* pool = PoolManager::Current();
    // Both routes put the level under this object; the pool is used only when its poolDestroy is
    // set, otherwise the template is instantiated directly.
    if (pool && pool->poolDestroy) t = pool->SpawnObject(tpl, Vec3{}, Quat{}, &transform());
    Object* o = t ? t->gameObject() : Instantiate(tpl, Vec3{}, Quat{}, gameObject());
    if (!o) return;
    level = o->GetComponent<Level>();
    if (Level* l = level.Get()) l->OnInit();
}
