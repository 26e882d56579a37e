/*
 * Hands out template copies and takes them back for reuse. An entry ties a weak handle to its
 * template and a spawned flag. Spawn looks for a waiting entry of the same template and calls
 * Instantiate when there is none; Despawn clears the flag and parks the copy under the pool.
 */
#include "engine/core/SpawnPool.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

void SpawnPool::Prune() {
    // Copies destroyed behind the pool's back are forgotten.
    std::erase_if(entries_, [](const Entry& e) { return !e.object; });
}

Transform* SpawnPool::Spawn(const Prefab& prefab, Transform* parent) {
    // The reuse path below dereferences the handle unchecked, so dead entries must be gone first.
    Prune();
    Object* parentObj = parent ? parent->gameObject() : gameObject();
    for (auto& e : entries_) {
        if (e.spawned || !(e.prefab == prefab)) continue;
        Object* o = e.object.Get();
        e.spawned = true;
        o->transform().SetParent(&parentObj->transform(), false);
        o->SetActive(true);
        return &o->transform();
    }
    Object* o = Instantiate(prefab, parentObj);
    if (!o) return nullptr;
    entries_.push_back({prefab, Ref<Object>(o), true});
    o->SetActive(true);
    return &o->transform();
}

Transform* SpawnPool::Spawn(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    Transform* t = Spawn(prefab, parent);
    if (t) {
        t->SetPosition(position);
        t->SetRotation(rotation);
    }
    return t;
}

bool SpawnPool::Despawn(Transform* copy) {
    if (!copy) return false;
    for (auto& e : entries_) {
        if (!e.spawned || e.object.Get() != copy->gameObject()) continue;
        // Cleared before deactivation, so a second Despawn of this copy, even one made during
        // SetActive, returns false.
        e.spawned = false;
        copy->gameObject()->SetActive(false);
        copy->SetParent(&transform(), false);
        return true;
    }
    return false;
}

bool SpawnPool::IsSpawned(const Transform* copy) const {
    if (!copy) return false;
    for (auto& e : entries_)
        if (e.spawned && e.object.Get() == copy->gameObject()) return true;
    return false;
}

void SpawnPool::DespawnAll() {
    Prune();
    // Gathering weak handles first lets entries_ change while copies are taken back, and a copy
    // destroyed meanwhile is skipped.
    std::vector<Ref<Object>> spawned;
    for (auto& e : entries_)
        if (e.spawned) spawned.push_back(e.object);
    for (auto& r : spawned)
        if (Object* o = r.Get()) Despawn(&o->transform());
}

int SpawnPool::spawnedCount() const {
    // Entries of destroyed copies stay until the next Prune, so the handle is tested as well as
    // the flag.
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.spawned && e.object; }));
}
int SpawnPool::despawnedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.spawned && e.object; }));
}

}  // namespace engine
