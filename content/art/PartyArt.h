// Party map and story pictures: the party ground, the veil over locked
// areas, the area signs, the map screen's buttons and medals, and the comic
// panels of the story (names in ArtNames.h).
#pragma once

#include "engine/gfx/SpriteRegistry.h"

namespace content::art {

void RegisterParty(engine::SpriteRegistry& registry);

}  // namespace content::art
