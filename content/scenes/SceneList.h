// Every scene builder of content/scenes, registered by scene name. A new
// scene adds one line to the table in SceneList.cpp.
#pragma once

#include <string>

namespace content {

// Registers every scene; false with a message when one cannot be (a
// duplicate name, a builder missing).
bool RegisterScenes(std::string& error);

}  // namespace content
