/*
 * Runs the rating popup and the in-app review behind it. Start fetches the review info early; a
 * star tap then leads either to the feedback form or to Launch, which shows the review and falls
 * back to the store page on failure. The review steps are coroutines that wait on flags set by
 * platform callbacks. `sequence1` moves the whole popup in and out, while `sequence2` handles the
 * change to the feedback form.
 */
#include "game/services/RateManager.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/core/Find.h"
#include "game/core/PyloPanel.h"
#include "game/core/UIManager.h"
#include "game/services/RateUs.h"
#include "game/services/RatingPanel.h"
#include "game/services/ServiceBinding.h"

namespace Vexo::Rate {

using engine::Ref;

void RateManager::Awake() { Ins = this; }

// Not forced, so a failed early preparation stays silent instead of opening the store at startup.
void RateManager::Start() { StartPreparation(false); }

void RateManager::OnDestroy() {
    sequence1.Kill();
    sequence2.Kill();
}

void RateManager::StartPreparation(bool force) {
    // Stopping the previous coroutine first leaves one tracked preparation at a time.
    StopCoroutine(_preparation);
    _preparation = StartCoroutine(Prepare(force));
}

engine::Routine RateManager::Prepare(bool force) {
    _prepareFailed = false;
    platform::Platform* phone = services::Phone();
    if (!phone) {
        _prepareFailed = true;
        if (force) DirectlyOpen();
        co_return;
    }
    // Set before the request, so a callback that fires immediately can clear it and the wait below
    // ends.
    _preparing = true;
    // The answer may arrive after this object is gone; the callback checks the reference before
    // touching any member.
    Ref<RateManager> self(this);
    phone->review().RequestReviewFlow(
        [self](std::shared_ptr<platform::PlayReviewInfo> info, platform::ReviewErrorCode code) {
            RateManager* m = self.Get();
            if (!m) return;
            m->_preparing = false;
            // An answer without an error but with no info counts as a failure too.
            if (code == platform::ReviewErrorCode::NoError && info) m->_playReviewInfo = std::move(info);
            else m->_prepareFailed = true;
        });
    co_await engine::Wait::Until([this] { return !_preparing; });
    if (_prepareFailed && force) DirectlyOpen();
}

engine::Routine RateManager::Launch() {
    if (!_playReviewInfo) {
        // The early preparation may still be waiting. It is replaced by a forced one, which opens
        // the store page itself if it fails.
        StopCoroutine(_preparation);
        _preparing = false;
        co_await Prepare(true);
        // The store page is already open: a launch without a review would
        // only fail and open it a second time.
        if (!_playReviewInfo) co_return;
    }
    platform::Platform* phone = services::Phone();
    if (!phone) co_return;
    _launching = true;
    _launchFailed = false;
    Ref<RateManager> self(this);
    phone->review().LaunchReviewFlow(_playReviewInfo, [self](platform::ReviewErrorCode code) {
        RateManager* m = self.Get();
        if (!m) return;
        m->_launchFailed = code != platform::ReviewErrorCode::NoError;
        m->_launching = false;
    });
    co_await engine::Wait::Until([this] { return !_launching; });
    // The info serves one launch, whether it worked or not; the next launch has to prepare a new
    // one.
    _playReviewInfo.reset();
    if (_launchFailed) DirectlyOpen();
}

void RateManager::DirectlyOpen() {
    platform::Platform* phone = services::Phone();
    if (!phone) {
        engine::Log::Warning("No store to open");
        return;
    }
    const auto& s = phone->settings();
    phone->intents().OpenURL(s.storeWebHost + "/store/apps/details?id=" + s.packageId);
}

// Resets what an earlier showing left behind, then slides the panel up while it fades in. The
// resets come first because stars, form and title keep their last state between showings.
void RateManager::ShowPopup() {
    if (auto* o = objSubmitGray.Get()) o->SetActive(true);
    if (auto* o = objSubmitGreen.Get()) o->SetActive(false);
    for (auto& s : starsOn)
        if (s) s->SetActive(false);
    showFB = false;
    if (auto* f = feedbackObj.Get()) f->SetActive(false);
    if (auto* t = titleObject.Get()) t->SetActive(true);
    if (auto* row = starRow.Get()) {
        engine::DOKill(row);
        // ShowFeedback moves the star row, so its resting place is read once, at the first
        // showing, and restored from then on.
        if (!_starRowRestKnown) {
            _starRowRest = row->anchoredPosition();
            _starRowRestKnown = true;
        }
        row->SetAnchoredPosition(_starRowRest);
    }
    // The backdrop gets its listener back when the slide-in completes, so a tap during the opening
    // does not close the popup. Clearing first also prevents a second listener after repeated
    // showings.
    if (auto* b = btnBackdrop.Get()) b->onClick.RemoveAllListeners();
    sequence1.Kill();
    sequence1 = engine::Tweens::Sequence().SetLink(this);
    if (auto* c = container.Get()) {
        c->SetAnchoredPosition({0, -panelHeight});
        sequence1.Join(engine::DOAnchorPosY(c, 0, effectTime).SetEase(engine::Ease::Linear));
    }
    if (auto* g = canvasGroup.Get()) {
        g->alpha = 0;
        sequence1.Join(engine::DOFade(g, 1, effectTime));
    }
    Ref<RateManager> self(this);
    sequence1.OnComplete([self] {
        RateManager* m = self.Get();
        if (!m) return;
        if (auto* b = m->btnBackdrop.Get()) b->onClick.AddListener([self] {
            if (self) self->HidePopup();
        });
    });
}

void RateManager::OnStarClick(int value) {
    if (auto* o = objSubmitGray.Get()) o->SetActive(false);
    if (auto* o = objSubmitGreen.Get()) o->SetActive(true);
    // `value` counts from zero: 2 lights the stars at 0, 1 and 2 and switches the later ones off.
    for (int i = 0; i < static_cast<int>(starsOn.size()); ++i)
        if (auto* s = starsOn[i].Get()) s->SetActive(value >= i);
    // Values 0 to 3 ask for feedback; 4 and above go to the review.
    if (value < 4) ShowFeedback();
    else RateAndReview();
}

void RateManager::ShowFeedback() {
    // Another low rating changes the lit stars but does not restart the animation. ShowPopup
    // clears the flag.
    if (showFB) return;
    showFB = true;
    engine::Object* fb = feedbackObj.Get();
    if (fb) {
        fb->SetActive(true);
        fb->transform().SetLocalScale({0, 0, 0});
    }
    if (auto* t = titleObject.Get()) t->SetActive(false);
    sequence2.Kill();
    sequence2 = engine::Tweens::Sequence().SetLink(this);
    engine::RectTransform* row = starRow.Get();
    engine::Object* top = topPoint.Get();
    if (row && top) {
        // A world position, since the row and the marker need not share a parent.
        const engine::Vec3 to = top->transform().position();
        sequence2.Join(engine::DOMove(row->transform(), to, effectTime).SetEase(engine::Ease::Linear));
    }
    if (fb) sequence2.Join(engine::DOScale(fb->transform(), 1.0f, effectTime).SetEase(engine::Ease::Linear));
}

void RateManager::RateAndReview() {
    // The popup starts closing without waiting for the review, which goes on in its coroutine.
    StartCoroutine(Launch());
    HidePopup();
}

void RateManager::HidePopup() {
    if (AdsManager* ads = Find<AdsManager>()) ads->ShowBanner(AdsManager::BannerBottomCenter);
    // Removed before the animation, so further taps on the backdrop cannot start the closing
    // again.
    if (auto* b = btnBackdrop.Get()) b->onClick.RemoveAllListeners();
    sequence1.Kill();
    sequence1 = engine::Tweens::Sequence().SetLink(this);
    if (auto* c = container.Get())
        sequence1.Join(engine::DOAnchorPosY(c, -panelHeight, effectTime).SetEase(engine::Ease::Linear));
    if (auto* g = canvasGroup.Get()) sequence1.Join(engine::DOFade(g, 0, effectTime));
    // The popup is switched off after the slide-out, so the animation stays visible. It may be
    // held by the UIManager or registered as a panel, so both are tried; the callback uses no
    // member of this object.
    sequence1.OnComplete([] {
        if (UIManager* ui = Find<UIManager>()) ui->HidePopup<RateUs>();
        if (auto* p = Pylo::Runtime::PyloPanel::GetPanel<RatingPanel>()) p->Hide(false);
    });
}

}  // namespace Vexo::Rate
