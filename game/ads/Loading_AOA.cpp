/*
 * Plays the loading bar, then asks AppOpenAdManager for the ad and takes the overlay down through
 * the close callback in ShowAoa. ResumeFromAds is raised in Show and lowered only some seconds
 * after closing.
 */
#include "game/ads/Loading_AOA.h"

#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"

void Loading_AOA::Awake() {
    if (!_instance) _instance = this;
}

void Loading_AOA::OnDestroy() { engine::Tweens::KillTweensOf(this); }

void Loading_AOA::Show() {
    if (_slider) _slider->SetValue(0);
    AppOpenAdManager::ResumeFromAds = true;
    AdsManager* ads = AdsManager::instance();
    // Read before the MREC is hidden on the next line; ShowAoa brings it back only if it was up.
    isShowingMrec = ads && ads->IsShowingMrec();
    if (ads) ads->HideMrecCollap(true, false);
    if (_objLoading) _objLoading->SetActive(true);
    IsShowing = true;

    AppOpenAdManager* aoa = AppOpenAdManager::instance();
    // Sampled once: it sets the bar's length, 1 s with an ad ready and 6 s without, and picks the
    // branch taken at the end.
    const bool ready = aoa && aoa->CanShowAds();
    engine::Ref<Loading_AOA> self(this);
    engine::Tweens::To([self] { return self && self->_slider ? self->_slider->value() : 0.0f; },
                       [self](float v) {
                           if (self && self->_slider) self->_slider->SetValue(v);
                       },
                       0.9f, ready ? 1.0f : 6.0f)
        .SetTarget(this)
        .SetLink(this)
        .OnComplete([self, ready] {
            Loading_AOA* s = self.Get();
            if (!s) return;
            AppOpenAdManager* m = AppOpenAdManager::instance();
            if (ready && m) m->ShowAdIfAvailable([self] {
                if (Loading_AOA* t = self.Get()) t->ShowAoa();
            });
            else s->ShowAoa();
        });
}

void Loading_AOA::ShowAoa() {
    engine::Ref<Loading_AOA> self(this);
    auto close = [self] {
        Loading_AOA* s = self.Get();
        if (!s) return;
        s->IsShowing = false;
        if (s->_objLoading) s->_objLoading->SetActive(false);
        if (s->isShowingMrec)
            if (AdsManager* ads = AdsManager::instance()) ads->ShowMrecCollap(false);
        // Holds the flag for 5 s of real time after closing. The action captures nothing, so it
        // does not need the overlay to exist.
        engine::Tweens::DelayedCall(5, [] { AppOpenAdManager::ResumeFromAds = false; }, /*ignoreTimeScale=*/true);
    };
    if (AppOpenAdManager* m = AppOpenAdManager::instance()) m->ShowAdIfAvailable(close);
    else close();
}
