// The second no-connection cover, alike but without a close button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/PyloButton.h"

class PopupInternetConnection : public engine::Component {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnOk;
    engine::Ref<engine::Object> contentGO;
    bool isShow = false;

    void Awake() override;
    void Update() override;
    void OnShow();
    void OnHide();
    void OnBtnOkClicked();
};
