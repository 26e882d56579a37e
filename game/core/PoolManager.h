// Spawns and takes back template copies through two spawn pools: one for
// copies that belong to the current scene, one for copies that outlive it.
#pragma once

#include "engine/core/SpawnPool.h"
#include "engine/core/Transform.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PoolAsset.h"

// A forward declaration is enough here, since the header only uses pointers to it.
class PoolElement;

// Instance() may create a temporary manager when no scene has one. Its asset and both pools are
// then null, so spawns log an error and return null until the fields are set.
class PoolManager : public Pylo::Runtime::MonoSingleton<PoolManager> {
public:
    // A plain pointer that is never deleted here; whoever sets it must keep the table alive while
    // the manager uses it.
    PoolAsset* poolAsset = nullptr;
    // Source of the SpawnObject and SpawnPoolElement copies, and the one pool that DespawnObject
    // and DeSpawnAll act on.
    engine::Ref<engine::SpawnPool> poolDestroy;
    // Used by SpawnDontDestroy alone.
    engine::Ref<engine::SpawnPool> poolDontDestroy;

    void Initiate() override {}

    engine::Transform* SpawnObject(const engine::Prefab& proto);
    engine::Transform* SpawnObject(const engine::Prefab& proto, engine::Vec3 position, engine::Quat rotation);
    engine::Transform* SpawnObject(const engine::Prefab& proto, engine::Vec3 position, engine::Quat rotation,
                                   engine::Transform* parent);
    engine::Transform* SpawnObject(PoolType poolType);
    engine::Transform* SpawnObject(PoolType poolType, engine::Vec3 position, engine::Quat rotation,
                                   engine::Transform* parent);
    PoolElement* SpawnPoolElement(PoolType poolType);
    PoolElement* SpawnPoolElement(PoolType poolType, engine::Vec3 position, engine::Quat rotation,
                                  engine::Transform* parent);
    engine::Transform* SpawnDontDestroy(const engine::Prefab& proto);
    // Accepts null and returns the clone unchanged, so a spawn result can be passed straight
    // through.
    engine::Transform* AssignPool(engine::Transform* clone, engine::SpawnPool* pool);
    void DespawnObject(engine::Transform* clone);
    void DeSpawnAll();

private:
    // A null position selects the pool's spawn without a pose; otherwise rotation must be non-null
    // as well.
    engine::Transform* Spawn(engine::SpawnPool* pool, const engine::Prefab& proto, const engine::Vec3* position,
                             const engine::Quat* rotation, engine::Transform* parent);
};
