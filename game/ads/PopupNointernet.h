// Covers the screen while the device has no network, goes away by itself
// when the network is back; its buttons open the device's Wi-Fi settings.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ads/NoConnectionCover.h"

class PopupNointernet : public NoConnectionCover {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnOk, btnClose;
    engine::Ref<engine::Object> content;

    void Awake() override;
    // Each does nothing when the cover already stands that way.
    void OnShow() override;
    void OnHide() override;
};
