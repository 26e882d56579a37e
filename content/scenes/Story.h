// The story scene: comic panels of how the monsters came to the party, a tap
// hint, skip and home buttons, and the story's own music.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace content {

void BuildStory(engine::Scene& scene);
// What the story's pages show, to be made before it opens.
std::vector<std::string> StoryScenePictures();

}  // namespace content
