// The pop-in the collection popups share: the panel grows from a flat line
// to its own scale in 0.2 s with an out-back ease. The rest scale is read
// once, so a second show during the pop-in cannot shrink the panel for good.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace collection {
void PopIn(engine::Transform* panel, float& restScale, engine::Tween& tween);
}  // namespace collection
