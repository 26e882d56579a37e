/*
 * Funnels the spawn overloads into one private Spawn, which checks its inputs, takes a copy from
 * the chosen pool and tells the copy's PoolElement where it came from. The overloads taking a pool
 * type first turn it into a template through the asset. Failure shows as a logged error and a null
 * result, so callers must test what they get. Taking copies back works on the scene pool only.
 */
#include "game/core/PoolManager.h"

#include "engine/core/Log.h"
#include "game/core/PoolElement.h"

using engine::Prefab;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

Transform* PoolManager::Spawn(engine::SpawnPool* pool, const Prefab& proto, const Vec3* position,
                              const Quat* rotation, Transform* parent) {
    if (!proto) {
        engine::Log::Error("[error]Cant spawn, Missing proto");
        return nullptr;
    }
    if (!pool) {
        engine::Log::Error("[error]Cant spawn, Missing spawn pool");
        return nullptr;
    }
    // Position and rotation come as a pair: a non-null position means rotation is dereferenced
    // too.
    Transform* t = position ? pool->Spawn(proto, *position, *rotation, parent) : pool->Spawn(proto, parent);
    return AssignPool(t, pool);
}

Transform* PoolManager::SpawnObject(const Prefab& proto) {
    return Spawn(poolDestroy.Get(), proto, nullptr, nullptr, nullptr);
}
Transform* PoolManager::SpawnObject(const Prefab& proto, Vec3 position, Quat rotation) {
    return Spawn(poolDestroy.Get(), proto, &position, &rotation, nullptr);
}
Transform* PoolManager::SpawnObject(const Prefab& proto, Vec3 position, Quat rotation, Transform* parent) {
    return Spawn(poolDestroy.Get(), proto, &position, &rotation, parent);
}
Transform* PoolManager::SpawnObject(PoolType poolType) {
    // Without an asset the empty template goes on to Spawn, which logs the error and returns null.
    return SpawnObject(poolAsset ? poolAsset->GetPoolElement(poolType) : Prefab{});
}
Transform* PoolManager::SpawnObject(PoolType poolType, Vec3 position, Quat rotation, Transform* parent) {
    return SpawnObject(poolAsset ? poolAsset->GetPoolElement(poolType) : Prefab{}, position, rotation, parent);
}
PoolElement* PoolManager::SpawnPoolElement(PoolType poolType) {
    Transform* t = SpawnObject(poolType);
    // Null has two meanings: nothing was spawned, or the copy carries no PoolElement. In the
    // second case the copy is already active in the pool's books.
    return t ? t->gameObject()->GetComponent<PoolElement>() : nullptr;
}
PoolElement* PoolManager::SpawnPoolElement(PoolType poolType, Vec3 position, Quat rotation, Transform* parent) {
    Transform* t = SpawnObject(poolType, position, rotation, parent);
    return t ? t->gameObject()->GetComponent<PoolElement>() : nullptr;
}
Transform* PoolManager::SpawnDontDestroy(const Prefab& proto) {
    return Spawn(poolDontDestroy.Get(), proto, nullptr, nullptr, nullptr);
}

Transform* PoolManager::AssignPool(Transform* clone, engine::SpawnPool* pool) {
    if (!clone) return clone;
    // Templates without a PoolElement are allowed; their copies just do not know their pool.
    if (auto* e = clone->gameObject()->GetComponent<PoolElement>()) e->AssignSelf(pool);
    return clone;
}

void PoolManager::DespawnObject(Transform* clone) {
    if (!clone) return;
    engine::SpawnPool* pool = poolDestroy.Get();
    // The IsSpawned test keeps foreign copies, and ones already returned, away from Despawn.
    if (pool && pool->IsSpawned(clone)) {
        pool->Despawn(clone);  // deactivates it and puts it under the pool
        return;
    }
    // Copies the scene pool does not hold as spawned, including those from poolDontDestroy, are
    // only deactivated.
    clone->gameObject()->SetActive(false);
}

void PoolManager::DeSpawnAll() {
    // Copies from poolDontDestroy stay out.
    if (auto* pool = poolDestroy.Get()) pool->DespawnAll();
}
