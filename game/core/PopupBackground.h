// A popup that only carries a background holder for its items.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/PopupBase.h"

class PopupBackground : public PopupBase {
public:
    engine::Ref<engine::Object> tfItemBackground;  // the holder's object (its transform)
};
