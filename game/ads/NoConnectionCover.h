// What the no-connection covers share: shown while the device has no
// network, hidden by themselves when it is back, with buttons that open the
// device's Wi-Fi settings.
#pragma once

#include <initializer_list>

#include "engine/core/Component.h"
#include "game/core/PyloButton.h"

class NoConnectionCover : public engine::Component {
public:
    bool isShow = false;

    // Follows the network every frame.
    void Update() override;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
    void OnBtnOkClicked();

protected:
    // Makes each of these buttons (null ones skipped) open the Wi-Fi settings.
    void OpenSettingsOn(std::initializer_list<Pylo::Runtime::PyloButton*> buttons);
};
