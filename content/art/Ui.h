// Interface pictures: buttons, icons, badges, panels, frames, stars, coins,
// notes, backgrounds, logo and effects (names in ArtNames.h).
#pragma once

#include "engine/gfx/SpriteRegistry.h"

namespace content::art {

void RegisterUi(engine::SpriteRegistry& registry);

}  // namespace content::art
