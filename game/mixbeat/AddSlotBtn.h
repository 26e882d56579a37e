// A touch relay on a stage object: a press on its collider raises onDown,
// when one is set.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class AddSlotBtn : public engine::Component, public engine::IPointerDownHandler {
public:
    std::function<void()> onDown;

    void OnPointerDown(engine::PointerEventData& e) override;
};
