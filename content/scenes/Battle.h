// The dance battle scene: the tug-of-war bar across the top, the rivals'
// seven on their floor, the note targets between the sides, the player's
// seven below them, the flying notes, and the WIN / LOSE banners.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildBattle(engine::Scene& scene);

}  // namespace content
