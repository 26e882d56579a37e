#include "game/ads/PopupNointernet.h"

#include "game/ads/NetworkState.h"

void PopupNointernet::Awake() {
    engine::Ref<PopupNointernet> self = this;
    for (auto* b : {btnOk.Get(), btnClose.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (PopupNointernet* me = self.Get()) me->OnBtnOkClicked();
            });
}

void PopupNointernet::Update() {
    const bool reachable = netstate::Reachable();
    if (isShow && reachable) OnHide();
    if (!reachable && !isShow) OnShow();
}

void PopupNointernet::OnShow() {
    if (isShow) return;
    isShow = true;
    if (engine::Object* c = content.Get()) c->SetActive(true);
}

void PopupNointernet::OnHide() {
    if (!isShow) return;
    isShow = false;
    if (engine::Object* c = content.Get()) c->SetActive(false);
}

void PopupNointernet::OnBtnOkClicked() { netstate::OpenWifiSettings(); }
