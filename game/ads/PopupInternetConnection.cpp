#include "game/ads/PopupInternetConnection.h"

#include "game/ads/NetworkState.h"

void PopupInternetConnection::Awake() {
    engine::Ref<PopupInternetConnection> self = this;
    if (Pylo::Runtime::PyloButton* b = btnOk.Get())
        b->onClick.AddListener([self] {
            if (PopupInternetConnection* me = self.Get()) me->OnBtnOkClicked();
        });
}

void PopupInternetConnection::Update() {
    const bool reachable = netstate::Reachable();
    if (isShow && reachable) OnHide();
    if (!reachable && !isShow) OnShow();
}

void PopupInternetConnection::OnShow() {
    isShow = true;
    if (engine::Object* c = contentGO.Get()) c->SetActive(true);
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (engine::Object* c = contentGO.Get()) c->SetActive(false);
}

void PopupInternetConnection::OnBtnOkClicked() { netstate::OpenWifiSettings(); }
