#include "content/scenes/Gallery.h"

#include "content/scenes/UiKit.h"
#include "engine/core/Scene.h"

namespace content {

void BuildGallery(engine::Scene&) { kit::RootCanvas("Canvas"); }

}  // namespace content
