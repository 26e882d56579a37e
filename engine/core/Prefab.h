// Object templates: a registered factory that builds an object tree under a
// parent and wires its fields. Fields that name a template hold a Prefab.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct Prefab {
    using Build = std::function<Object*(Object* parent)>;
    std::string name;
    std::shared_ptr<const Build> build;
    explicit operator bool() const { return build != nullptr; }
    bool operator==(const Prefab& o) const { return build == o.build; }
};

class Prefabs {
public:
    // Registers (or replaces) the template called `name`.
    static Prefab Register(const std::string& name, Prefab::Build build);
    // The template called `name`, or an empty one.
    static Prefab Find(const std::string& name);
    static void Clear();
};

// Builds a copy under `parent` (scene root when null). Creation hooks of the
// whole copy run before this returns. The copy's root is named
// "Name[i]", numbered from 0 among its siblings made from the same template.
Object* Instantiate(const Prefab& prefab, Object* parent = nullptr);
Object* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Object* parent = nullptr);
template <class T>
T* Instantiate(const Prefab& prefab, Object* parent = nullptr) {
    Object* o = Instantiate(prefab, parent);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace engine
