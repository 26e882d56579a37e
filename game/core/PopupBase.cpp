/*
 * Shows and hides a popup through its canvas group, leaving the object itself active state alone,
 * and derives the popup's name from its type. Without a canvas group, showing and hiding do
 * nothing.
 */
#include "game/core/PopupBase.h"

#include <typeinfo>

#include "engine/core/Object.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/TypeName.h"

void PopupBase::OnShow() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        FrameWorkUtility::SetActive(g, true, 0);
        g->alpha = 1;
    }
}

void PopupBase::OnHide() {
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        FrameWorkUtility::SetActive(g, false, 0);
        g->alpha = 0;
    }
}

// typeid on the dereferenced `this` yields the most derived class, so subclasses need no override.
std::string PopupBase::GetName() { return game::DemangledName(typeid(*this)); }

bool PopupBase::IsVisible() const {
    const engine::CanvasGroup* g = canvasGroup.Get();
    // A popup without a canvas group counts as not visible, even when its object is active.
    return g && gameObject()->activeInHierarchy() && g->blocksRaycasts && g->alpha > 0;
}
