// The two-monster build scene: the stage with its two slots, the manager
// that builds a monster on each, the build screen (the step-by-step build's
// screen with back instead of replay) and the result with two price tags.
#pragma once

#include "engine/core/Scene.h"

namespace content {

void BuildMonsterBattle(engine::Scene& scene);

}  // namespace content
