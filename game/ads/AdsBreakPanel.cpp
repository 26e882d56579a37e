#include "game/ads/AdsBreakPanel.h"

#include <cmath>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"

void AdsBreakPanel::Show(std::function<void()> OnDone) {
    PyloPanel::Show();
    _delay.Kill();
    _count.Kill();
    engine::Ref<AdsBreakPanel> self = this;
    if (tmpCountdown) {
        tmpCountdown->SetText(std::to_string(static_cast<int>(kSeconds)));
        _count = engine::Tweens::Virtual(kSeconds, 0, kSeconds,
                                         [self](float left) {
                                             AdsBreakPanel* me = self.Get();
                                             if (!me || !me->tmpCountdown) return;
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
                     if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit([] {}, "loop_game");
                     if (AdsBreakPanel* me = self.Get()) me->Hide(false);
                     if (done) done();
                 },
                 true)
                 .SetLink(this);
}

void AdsBreakPanel::Hide(bool isDestroy) {
    _count.Kill();
    PyloPanel::Hide(isDestroy);
}

void AdsBreakPanel::OnDestroy() {
    _delay.Kill();
    _count.Kill();
    PyloPanel::OnDestroy();
}
