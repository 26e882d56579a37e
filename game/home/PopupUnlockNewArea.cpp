/*
 * Shows the new-area panel with a sound and switches map input off until it is hidden; hiding also
 * posts the event that makes the unlock signs active again.
 */
#include "game/home/PopupUnlockNewArea.h"

#include "game/core/EventDispatcher.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/PanelPop.h"
#include "game/home/InputManager.h"

void PopupUnlockNewArea::OnShow() {
    if (InputManager* in = Find<InputManager>()) in->SetActive(false);
    homeui::PlaySound(AudioType::UnlockItem);
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

void PopupUnlockNewArea::OnHide() {
    // Must be read before the base call, since hiding changes what IsVisible reports.
    const bool wasShowing = IsVisible();
    PopupBase::OnHide();
    // The scene's first hide (its set-up) must not wake the signs or the input.
    if (!wasShowing) return;
    EventDispatcher::Instance()->PostEvent(EventID::ActiveButtonUnlockMap, true);
    if (InputManager* in = Find<InputManager>()) in->SetActive(true);
}
