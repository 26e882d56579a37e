// The story scene: comic panels of how the monsters came to the party, a tap
// hint, skip and home buttons, and the story's own music.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildStory(engine::Scene& scene);

}  // namespace content
