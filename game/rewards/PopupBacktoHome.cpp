#include "game/rewards/PopupBacktoHome.h"

#include "game/core/HomeServices.h"
#include "game/core/PanelPop.h"
#include "game/home/PopupCharacterInfo.h"

void PopupBacktoHome::OnShow() {
    if (PopupCharacterInfo::MapHooks.setInputActive) PopupCharacterInfo::MapHooks.setInputActive(false);
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

void PopupBacktoHome::OnHide() {
    PopupBase::OnHide();
    if (PopupCharacterInfo::MapHooks.setInputActive) PopupCharacterInfo::MapHooks.setInputActive(true);
}

PopupBacktoHome* PopupBacktoHome::SetEventCallback(std::function<void()> cb) {
    callback = std::move(cb);
    return this;
}

void PopupBacktoHome::OnBackToHomeClick(bool isConfirm) {
    homeui::PlaySound(AudioType::CLICK);
    if (isConfirm) {
        if (auto cb = callback) cb();
    } else {
        callback = nullptr;
    }
    OnHide();
}
