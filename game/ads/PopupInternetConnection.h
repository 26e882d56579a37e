// The second no-connection cover, alike but without a close button.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/ads/NoConnectionCover.h"

class PopupInternetConnection : public NoConnectionCover {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnOk;
    engine::Ref<engine::Object> contentGO;

    void Awake() override;
    // Both at once, whatever was showing.
    void OnShow() override;
    void OnHide() override;
};
