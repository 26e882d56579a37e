// Widgets the player operates. A selectable takes pointer events only while
// interactable, enabled, on an active object and under canvas groups that
// are all interactable; otherwise it still catches the pointer (nothing
// behind it reacts) but does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    // True between press and release.
    bool isPressed() const { return pressed_; }

protected:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public IPointerDownHandler, public IPointerUpHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDestroy() override { onClick.RemoveAllListeners(); }
};

}  // namespace engine
