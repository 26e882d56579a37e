// A bare monster record shown on its body template (no money, no touch).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/builder/SpineBody.h"
#include "game/builder/SpineHead.h"
#include "game/data/CharacterData.h"

class SpineController : public engine::Component {
public:
    engine::Ref<SpineHead> head;
    engine::Ref<SpineBody> body;
    engine::Ref<engine::Object> tfCurrentBody;

    // Each entry's own sprite goes onto the head; false (logged, also passed
    // to ActionInvoke) when the record has no body or its template is unusable.
    bool SetData(const CharacterData& data, const std::function<void(bool)>& ActionInvoke);
};
