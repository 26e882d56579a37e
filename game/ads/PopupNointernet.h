// Covers the screen while the device has no network, goes away by itself
// when the network is back; its buttons open the device's Wi-Fi settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/PyloButton.h"

class PopupNointernet : public engine::Component {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnOk, btnClose;
    engine::Ref<engine::Object> content;
    bool isShow = false;

    void Awake() override;
    void Update() override;
    void OnShow();
    void OnHide();
    void OnBtnOkClicked();
};
