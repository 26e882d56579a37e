// The settings popup: sound, music and vibration switches kept in the user
// record. While it is open an MREC replaces the banner; closing it asks for
// an interstitial.
#pragma once

#include <functional>
#include <vector>

#include "game/core/PyloButton.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/core/PopupBase.h"

class PopupSetting : public PopupBase {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnSound, btnMusic, btnVibrate;
    engine::Ref<Pylo::Runtime::PyloButton> btnClose, btnClose_2;
    engine::Ref<engine::Object> iconSound_On, iconSound_Off;
    engine::Ref<engine::Object> iconMusic_On, iconMusic_Off;
    engine::Ref<engine::Object> iconVibration_On, iconVibration_Off;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrateOn = true;
    bool isShowing = false;
    std::vector<std::function<void()>> hideSettingCallback;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    // Runs once, at the next close.
    void SubscribeCallback(std::function<void()> callback);
    void OnMusicButtonClick();
    void OnSoundButtonClick();
    void OnVibrationButtonClick();
    void OnFlashButtonClick();
    void Refesh();
    // Both close controls.
    void OnCloseClicked();

private:
    bool wired_ = false;
};
