#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

namespace app {

// The "touch" point of the dump: where a tap on the object lands on the
// screen, for an active object with a component a finger reaches. False
// for any other object.
bool TouchPointOf(engine::Object* o, engine::Vec2& screen);

// The active object tree: per scene its roots, per object its name, active
// flag, components, text, rectangle, playing sounds and, for an object a
// finger can act on, "touch": the screen point a tap on it lands on.
nlohmann::json ObjectDumpTree();
std::string ObjectDumpJson();
// The tree written to a file; false when it cannot be written.
bool WriteObjectDump(const std::string& path);

}  // namespace app
