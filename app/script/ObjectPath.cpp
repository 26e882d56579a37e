/*
 * Turns the end of a path into one active object, or into a message that helps to correct the
 * path. ResolveObjectPath accepts exactly one active match. With none it asks NearMisses for
 * candidates, and with several it lists the matches, both printed by ListObjectPaths. Each call
 * searches the world afresh.
 */
#include "app/script/ObjectPath.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace app {

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Objects named like the path's last segment (inactive ones too, since a
// hidden object is the usual reason a path misses), else objects whose name
// contains that segment.
std::vector<engine::Object*> NearMisses(const std::string& path) {
    size_t slash = path.rfind('/');
    // "ScreenInGame/tfBtnNext" gives "tfBtnNext"; a path without a slash is used whole.
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<engine::Object*> out = engine::World::Get().FindObjectsByPath(last, true);
    // A path ending in '/' stops here: searching for an empty string matches every name and would
    // list the whole tree.
    if (!out.empty() || last.empty()) return out;
    for (engine::Scene* s : engine::World::Get().Scenes())
        for (auto& r : s->roots()) {
            std::vector<engine::Object*> stack{r.get()};
            while (!stack.empty()) {
                engine::Object* o = stack.back();
                stack.pop_back();
                if (o->name.find(last) != std::string::npos) out.push_back(o);
                for (auto& c : o->children()) stack.push_back(c.get());
            }
        }
    return out;
}

}  // namespace

std::vector<engine::Object*> ActiveObjectsAt(const std::string& path) {
    return engine::World::Get().FindObjectsByPath(path, false);
}

std::string ListObjectPaths(const std::vector<engine::Object*>& objects, size_t most) {
    std::string out;
    for (size_t i = 0; i < objects.size() && i < most; ++i) out += "\n    " + objects[i]->Path();
    // With 15 objects and `most` at 12, twelve paths are followed by "... 3 more".
    if (objects.size() > most) out += "\n    ... " + std::to_string(objects.size() - most) + " more";
    return out;
}

bool ResolveObjectPath(const std::string& path, engine::Object*& out, std::string& error) {
    auto found = ActiveObjectsAt(path);
    if (found.size() == 1) {
        // `out` is set only on success; on failure it keeps the caller's value.
        out = found[0];
        return true;
    }
    if (found.empty()) {
        auto near = NearMisses(path);
        error = "no active object matches " + Quote(path);
        if (!near.empty()) error += "; candidates:" + ListObjectPaths(near);
    } else {
        error = Quote(path) + " is ambiguous; it matches:" + ListObjectPaths(found);
    }
    return false;
}

}  // namespace app
