// Every scene builder of content/scenes, registered by scene name. A new
// scene adds one line to the table in SceneList.cpp.
#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every scene; false with a message when one cannot be (a
// duplicate name, a builder missing).
bool RegisterScenes(std::string& error);
// The pictures a scene shows as it opens (the biggest first), made ahead on
// workers while a loading screen covers its load; empty when it names none.
std::vector<std::string> ScenePicturesAhead(const std::string& scene);
// The sounds a scene's builder takes (music, dance tracks), made ahead on a
// worker the same way; empty when it names none.
std::vector<std::string> SceneSoundsAhead(const std::string& scene);

}  // namespace content
