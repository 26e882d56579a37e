// The party map scene: the party ground in nine areas with the veils and
// price signs of the locked ones, the camera rig, the touch routing, the
// card stack and placed monsters, the map screen with its counters and
// buttons, and the popups it opens.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildParty(engine::Scene& scene);

}  // namespace content
