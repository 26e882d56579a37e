// The beat-mixing scene: the stage with seven sound slots in an arc, the
// card grid of the player's monsters, the mode panel with the loop ring,
// and the panels and covers the mode shows.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildMixbeat(engine::Scene& scene);

}  // namespace content
