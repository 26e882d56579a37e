/*
 * Polls the network each frame and calls the derived cover's OnShow or OnHide when the state
 * changes. Those overrides must keep isShow up to date, or the call repeats every frame.
 */
#include "game/ads/NoConnectionCover.h"

#include "game/ads/NetworkState.h"

void NoConnectionCover::Update() {
    const bool reachable = netstate::Reachable();
    if (isShow && reachable) OnHide();
    if (!reachable && !isShow) OnShow();
}

void NoConnectionCover::OnBtnOkClicked() { netstate::OpenWifiSettings(); }

void NoConnectionCover::OpenSettingsOn(std::initializer_list<Pylo::Runtime::PyloButton*> buttons) {
    engine::Ref<NoConnectionCover> self = this;
    for (Pylo::Runtime::PyloButton* b : buttons)
        if (b)
            b->onClick.AddListener([self] {
                if (NoConnectionCover* me = self.Get()) me->OnBtnOkClicked();
            });
}
