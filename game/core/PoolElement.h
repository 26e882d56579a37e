// A reusable copy that knows the spawn pool it came from.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SpawnPool.h"

class PoolElement : public engine::Component {
public:
    void AssignSelf(engine::SpawnPool* p) { pool = p; }
    // Back to the pool (or destroyed when it never came from one).
    void DespawnSelf();
    // After `delay` real seconds (the time scale does not matter); at once
    // when delay is 0 or less.
    void DespawnSelf(float delay);

    virtual void SetPosition(engine::Vec3 position);
    virtual void SetRotation(engine::Quat rotation);
    virtual void SetScale(engine::Vec3 scale);
    virtual void SetEulerAngles(engine::Vec3 euler);

    engine::SpawnPool* spawnPool() const { return pool.Get(); }

protected:
    engine::Ref<engine::SpawnPool> pool;
};

class AutoDespawn : public PoolElement {
public:
    float timeLife = 0.2f;
    void OnEnable() override { DespawnSelf(timeLife); }
};
