/*
 * Switches the map's input off before the popup opens and back on after it closes. A yes runs the
 * stored callback before hiding; a no drops it.
 */
#include "game/rewards/PopupBacktoHome.h"

#include "game/builder/IPartyMapScreen.h"
#include "game/core/HomeServices.h"
#include "game/core/PanelPop.h"
#include "game/core/Plug.h"

void PopupBacktoHome::OnShow() {
    if (IPartyMapScreen* map = Plug<IPartyMapScreen>::Get()) map->SetInputActive(false);
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

void PopupBacktoHome::OnHide() {
    PopupBase::OnHide();
    if (IPartyMapScreen* map = Plug<IPartyMapScreen>::Get()) map->SetInputActive(true);
}

PopupBacktoHome* PopupBacktoHome::SetEventCallback(std::function<void()> cb) {
    callback = std::move(cb);
    return this;
}

void PopupBacktoHome::OnBackToHomeClick(bool isConfirm) {
    homeui::PlaySound(AudioType::CLICK);
    if (isConfirm) {
        // Calls a copy, so the callback may replace or clear the member while it runs.
        if (auto cb = callback) cb();
    } else {
        callback = nullptr;
    }
    OnHide();
}
