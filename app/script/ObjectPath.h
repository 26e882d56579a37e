// Finding scene objects by the end of their path, as play scripts name them
// ("ScreenInGame/tfBtnNext", "StepHead/container/ItemIcon[3]"). When a path
// names nothing, or more than one object, the error lists what the script
// writer probably meant.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace app {

// The one active object whose path ends with `path`; otherwise false with an
// error naming the candidates (the matches, or the near misses).
bool ResolveObjectPath(const std::string& path, engine::Object*& out, std::string& error);
// Every active object whose path ends with `path`.
std::vector<engine::Object*> ActiveObjectsAt(const std::string& path);
// One indented line per object, the first `most` of them.
std::string ListObjectPaths(const std::vector<engine::Object*>& objects, size_t most = 12);

}  // namespace app
