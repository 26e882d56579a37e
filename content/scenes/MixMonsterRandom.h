// The random build scene: the build scene of the step-by-step mode with the
// random-mode build screen (dice, make button, select-music label and the
// three drag hints of the rolled face parts).
#pragma once

#include "engine/core/Scene.h"

namespace content {

void BuildMixMonsterRandom(engine::Scene& scene);

}  // namespace content
