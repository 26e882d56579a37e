// A pool of template copies: spawning reuses a taken-back copy of the same
// template before making a new one; taken-back copies wait inactive under
// the pool's own object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {

class SpawnPool : public Component {
public:
    Transform* Spawn(const Prefab& prefab, Transform* parent = nullptr);
    Transform* Spawn(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Takes a spawned copy back (deactivated, under the pool). Returns false
    // when the copy is not one of this pool's spawned copies.
    bool Despawn(Transform* copy);
    bool IsSpawned(const Transform* copy) const;
    void DespawnAll();
    int spawnedCount() const;
    int despawnedCount() const;

private:
    struct Entry {
        Prefab prefab;
        Ref<Object> object;
        bool spawned;
    };
    void Prune();
    std::vector<Entry> entries_;
};

}  // namespace engine
