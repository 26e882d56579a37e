#include "game/core/ScreenBase.h"

#include <typeinfo>

#include "game/core/FrameWorkUtility.h"
#include "game/core/TypeName.h"

void ScreenBase::OnShow() {
    if (engine::CanvasGroup* g = cvGroup.Get()) {
        FrameWorkUtility::SetActive(g, true, 1);
        g->interactable = true;
    }
    isShowing = true;
}

void ScreenBase::ForceOnShow() {
    if (engine::CanvasGroup* g = cvGroup.Get()) {
        FrameWorkUtility::SetActive(g, true, 0);
        g->alpha = 1;  // at once, not on the next tween update
        g->interactable = true;
    }
    isShowing = true;
}

void ScreenBase::OnHide() {
    if (engine::CanvasGroup* g = cvGroup.Get()) {
        FrameWorkUtility::SetActive(g, false, 0);
        // At once: a show in the same frame (the start screen) then fades in
        // from invisible instead of from wherever the group stood.
        g->alpha = 0;
        g->interactable = false;
    }
    isShowing = false;
}

std::string ScreenBase::GetName() { return game::DemangledName(typeid(*this)); }
