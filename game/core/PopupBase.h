// Base of the overlay dialogs a UIManager owns: shown and hidden at once
// through their canvas group.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class PopupBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Component> uiAnimator;  // editor data for subclasses

    virtual void OnInit() { OnHide(); }
    // Visible and blocking touches at once.
    virtual void OnShow();
    virtual void OnHide();
    // True when the back key was handled here.
    virtual bool OnBack() { return false; }
    // The runtime class's full name; popups are registered under it.
    virtual std::string GetName();

    // Visible and catching touches: what "this popup is showing" means.
    bool IsVisible() const;
};
