// "Gallery": a review scene of every generated part and of one assembled
// monster per dance, all dancing to their loops in step. Not reachable in play.
#pragma once

namespace engine {
class Scene;
}

namespace content {

void BuildGallery(engine::Scene& scene);

}  // namespace content
