// Base of the full-screen views a UIManager owns. A screen is shown and
// hidden by fading its canvas group; isShowing mirrors the last request.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class ScreenBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cvGroup;    // may be empty
    engine::Ref<engine::Component> uiAnimator;   // editor data for subclasses
    bool isShowing = false;

    virtual void OnReset() {}
    // Every screen starts hidden.
    virtual void OnInit() { OnHide(); }
    // Fades in over 1 s and turns interactable.
    virtual void OnShow();
    // Visible at once.
    virtual void ForceOnShow();
    // Invisible and not interactable at once.
    virtual void OnHide();
    virtual void OnRelease() {}
    // True when the back key was handled here.
    virtual bool OnBack() { return false; }
    // The runtime class's full name; screens are registered under it.
    virtual std::string GetName();
};
