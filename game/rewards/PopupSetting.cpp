/*
 * Keeps the sound, music and vibration switches in step with the user data and the icons. OnInit
 * reads the stored values and wires the buttons; each click then flips its flag, stores it and
 * redraws, and a music click also tells the AudioManager. isShowing links opening and closing:
 * OnShow sets it, OnHide clears it, and the close button does nothing while it is false. Hiding
 * also runs the callbacks subscribed for that one close.
 */
#include "game/rewards/PopupSetting.h"

#include "game/core/PyloButton.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool on) {
    if (auto* p = o.Get()) p->SetActive(on);
}
}  // namespace

void PopupSetting::OnInit() {
    if (DataUser* u = FindUser()) {
        isSoundOn = u->HasSound();
        isMusicOn = u->HasMusic();
        isVibrateOn = u->HasVibration();
    }
    if (AudioManager* a = Find<AudioManager>()) a->SetMusic(isMusicOn);
    // The values are read again on each call, but the listeners go on once: a doubled one would
    // flip a flag twice on one tap and leave it unchanged.
    if (!wired_) {
        wired_ = true;
        engine::Ref<PopupSetting> self = this;
        auto bind = [self](engine::Ref<Pylo::Runtime::PyloButton>& b, void (PopupSetting::*fn)(), bool click) {
            if (Pylo::Runtime::PyloButton* btn = b.Get())
                btn->onClick.AddListener([self, fn, click] {
                    // The handler runs before the sound, so a tap on the sound button has already
                    // stored the new setting when PlaySound is called.
                    if (PopupSetting* me = self.Get()) (me->*fn)();
                    if (click) homeui::PlaySound(AudioType::CLICK);
                });
        };
        bind(btnSound, &PopupSetting::OnSoundButtonClick, true);
        bind(btnMusic, &PopupSetting::OnMusicButtonClick, true);
        bind(btnVibrate, &PopupSetting::OnVibrationButtonClick, true);
        // The close buttons pass false because OnCloseClicked plays the click itself.
        bind(btnClose, &PopupSetting::OnCloseClicked, false);
        bind(btnClose_2, &PopupSetting::OnCloseClicked, false);
    }
    PopupBase::OnInit();
}

void PopupSetting::OnShow() {
    PopupBase::OnShow();
    Refesh();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->HideMrecCollap(true, true);
        ads->ShowMRECsBottom(true);
    }
    isShowing = true;
}

void PopupSetting::OnHide() {
    PopupBase::OnHide();
    isShowing = false;
    // Taken first: a callback may subscribe again for the next close.
    auto callbacks = std::move(hideSettingCallback);
    hideSettingCallback.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

void PopupSetting::SubscribeCallback(std::function<void()> callback) {
    hideSettingCallback.push_back(std::move(callback));
}

void PopupSetting::OnMusicButtonClick() {
    isMusicOn = !isMusicOn;
    // Without user data the flag and the icons still change, but the choice is not stored.
    if (DataUser* u = FindUser()) u->SetMusic(isMusicOn);
    Refesh();
    if (AudioManager* a = Find<AudioManager>()) a->SetMusic(isMusicOn);
}

void PopupSetting::OnSoundButtonClick() {
    isSoundOn = !isSoundOn;
    if (DataUser* u = FindUser()) u->SetSound(isSoundOn);
    Refesh();
}

void PopupSetting::OnVibrationButtonClick() {
    isVibrateOn = !isVibrateOn;
    if (DataUser* u = FindUser()) u->SetVibration(isVibrateOn);
    Refesh();
}

void PopupSetting::OnFlashButtonClick() { Refesh(); }

void PopupSetting::Refesh() {
    Show(iconSound_On, isSoundOn);
    Show(iconSound_Off, !isSoundOn);
    Show(iconMusic_On, isMusicOn);
    Show(iconMusic_Off, !isMusicOn);
    Show(iconVibration_On, isVibrateOn);
    Show(iconVibration_Off, !isVibrateOn);
}

void PopupSetting::OnCloseClicked() {
    // Closing an already closed popup (a double tap) asks for no second ad.
    if (!isShowing) return;
    // Closing does not hang on the ad's callback, which is empty; OnHide follows right after the
    // call.
    homeui::ShowInterstitial("exit_setting", [] {});
    OnHide();
    if (AdsManager* ads = AdsManager::instance()) ads->HideMRECs(true);
    homeui::PlaySound(AudioType::CLICK);
}
