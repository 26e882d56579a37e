/*
 * Keeps named build functions in a registry and runs them to make numbered copies. Instantiate
 * picks the copy's number from its future siblings, runs the build function inside a World batch
 * and names the result. The overload with a position wraps that in a batch of its own.
 */
#include "engine/core/Prefab.h"

#include <map>
#include <stdexcept>

#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const ProcessState::Registrar kResetPrefabs{ProcessState::Stage::Run, [] { Prefabs::Clear(); }};
}  // namespace

namespace {
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> r;
    return r;
}

// One past the highest number in use, so gaps stay: beside Enemy[0] and Enemy[2] the next is 3.
int NextCopyIndex(const std::string& base, const std::vector<std::unique_ptr<Object>>& siblings) {
    int next = 0;
    for (auto& s : siblings) {
        const std::string& n = s->name;
        if (n.size() > base.size() + 2 && n.compare(0, base.size(), base) == 0 && n[base.size()] == '[' &&
            n.back() == ']') {
            try {
                // stoi stops at the closing bracket; a name without a number there throws and is
                // skipped.
                next = std::max(next, std::stoi(n.substr(base.size() + 1)) + 1);
            } catch (const std::exception&) {
            }
        }
    }
    return next;
}
}  // namespace

Prefab Prefabs::Register(const std::string& name, Prefab::Build build) {
    Prefab p{name, std::make_shared<const Prefab::Build>(std::move(build))};
    // Registering a name again replaces the entry, while Prefab copies handed out earlier keep
    // their old build function alive.
    Registry()[name] = p;
    return p;
}

Prefab Prefabs::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? Prefab{} : it->second;
}

void Prefabs::Clear() { Registry().clear(); }

Object* Instantiate(const Prefab& prefab, Object* parent) {
    if (!prefab) throw std::invalid_argument("Instantiate: the template is missing");
    World& w = World::Get();
    const auto& siblings = parent ? parent->children() : w.SceneForNewObject().roots();
    // Counted before the build, which may add the new object to this same list.
    int index = NextCopyIndex(prefab.name, siblings);
    w.BeginBatch();
    Object* o = nullptr;
    try {
        o = (*prefab.build)(parent);
    } catch (...) {
        // The batch has to be closed on this path too, or it would stay open after the exception.
        w.EndBatch();
        throw;
    }
    // Named before the batch ends, so hooks held back until then see the final name.
    if (o) o->name = prefab.name + "[" + std::to_string(index) + "]";
    w.EndBatch();
    return o;
}

Object* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Object* parent) {
    World& w = World::Get();
    // Held open until the transform is set, so that hooks waiting on the batch find the object in
    // place.
    w.BeginBatch();
    Object* o = nullptr;
    try {
        o = Instantiate(prefab, parent);
        if (o) {
            o->transform().SetPosition(position);
            o->transform().SetRotation(rotation);
        }
    } catch (...) {
        w.EndBatch();
        throw;
    }
    w.EndBatch();
    return o;
}

}  // namespace engine
