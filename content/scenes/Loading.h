// The first scene: the splash loader over the splash picture.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildLoading(engine::Scene& scene);

}  // namespace content
