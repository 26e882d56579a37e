/*
 * Runs the break as two real-time tweens side by side: one rewrites the number, the other fires
 * once at the end, requests the ad, hides the panel and runs the continuation. Show restarts both,
 * so a second call replaces the first break together with its continuation. Hide leaves the final
 * call alone, as it is itself called from there.
 */
#include "game/ads/AdsBreakPanel.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsManager.h"

void AdsBreakPanel::Fade(float to) {
    // An earlier fade is stopped so two never write alpha together; the new one starts from the
    // current alpha, without a jump.
    _fade.Kill();
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    _fade = engine::Tweens::FromTo([group](float a) {
                                       if (auto* cg = group.Get()) cg->alpha = a;
                                   },
                                   g->alpha, to, 0.15f)
                .SetUpdate(true)
                .SetLink(g);
}

void AdsBreakPanel::Show(std::function<void()> OnDone) {
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->blocksRaycasts = true;
        g->interactable = true;
    }
    Fade(1);
    _delay.Kill();
    _count.Kill();
    engine::Ref<AdsBreakPanel> self = this;
    if (tmpCountdown) {
        tmpCountdown->SetText(std::to_string(static_cast<int>(kSeconds)));
        _count = engine::Tweens::Virtual(kSeconds, 0, kSeconds,
                                         [self](float left) {
                                             AdsBreakPanel* me = self.Get();
                                             if (!me || !me->tmpCountdown) return;
                                             // Rounds up and stops at 1: 2.4 seconds left shows 3,
                                             // and 0 left still shows 1.
                                             const int shown = std::max(1, static_cast<int>(std::ceil(left)));
                                             me->tmpCountdown->SetText(std::to_string(shown));
                                         })
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetLink(this);
    }
    _delay = engine::Tweens::DelayedCall(
                 kSeconds,
                 [self, done = std::move(OnDone)] {
                     // The ad gets an empty continuation because done runs right after the
                     // request, not when the ad closes.
                     if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit([] {}, "loop_game");
                     if (AdsBreakPanel* me = self.Get()) me->Hide(false);
                     if (done) done();
                 },
                 true)
                 .SetLink(this);
}

void AdsBreakPanel::Hide(bool isDestroy) {
    _count.Kill();
    if (isDestroy) {
        PyloPanel::Hide(true);
        return;
    }
    if (engine::CanvasGroup* g = canvasGroup.Get()) {
        g->blocksRaycasts = false;
        g->interactable = false;
    }
    Fade(0);
}

void AdsBreakPanel::OnDestroy() {
    _delay.Kill();
    _count.Kill();
    _fade.Kill();
    PyloPanel::OnDestroy();
}
