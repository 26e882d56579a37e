/*
 * Plays the intro clip of a result screen and hands over to the result panel. A subclass calls
 * InitIntro once the player exists, PlayOnPrepareConplete to start the clip, and
 * RevealPanelOverIntro to bring in the panel while the picture fades. On hiding, RestoreIntroImage
 * and PrepareNextIntro set up the following run. introClip ties these steps together and may be
 * null, in which case no clip is played.
 */
#include "game/rewards/ResultScreenBase.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/FrameWorkUtility.h"
#include "game/data/GameRandom.h"

using namespace engine;

Image* ResultScreenBase::RawImage() const {
    VideoPlayer* v = videoPlayerIntro.Get();
    return v ? v->gameObject()->GetComponent<Image>() : nullptr;
}

// The target lets KillTweensOf(this) cancel every pending step, and the link ends the call with
// this screen, which is why callers may capture a bare this.
Tween ResultScreenBase::Later(float seconds, std::function<void()> fn) {
    return Tweens::DelayedCall(seconds, std::move(fn), true).SetTarget(this).SetLink(this);
}

void ResultScreenBase::PlayOnPrepareConplete(std::function<void()> action) {
    StartCoroutine(IEPlayOnPrepareComplete(std::move(action)));
}

Routine ResultScreenBase::IEPlayOnPrepareComplete(std::function<void()> action) {
    VideoPlayer* v = videoPlayerIntro.Get();
    if (v && introClip) {
        Image* raw = RawImage();
        v->targetImage = raw;
        v->gameObject()->SetActive(true);
        if (raw) {
            // A fade left from the last run would pull the alpha down again after it is set to 1.
            DOKill(raw);
            raw->color.a = 1;
        }
        v->clip = introClip;
        v->Play();
    }
    HideMonsters();
    co_await Wait::Seconds(0.25f);
    if (action) action();
}

void ResultScreenBase::InitIntro() {
    VideoPlayer* v = videoPlayerIntro.Get();
    if (!v) return;
    // Dropping the earlier listener first keeps a repeated call from registering two.
    if (_prepareListener) v->RemovePrepareCompleted(_prepareListener);
    Ref<ResultScreenBase> self(this);
    _prepareListener = v->AddPrepareCompleted([self](VideoPlayer*) {
        if (self) self->isPrepareIntroComplete = true;
    });
    // Index 0 matches the starting value of randomVideoIntro, so the first redraw already avoids
    // this clip.
    if (!introClip && !videoIntros.empty()) introClip = videoIntros[0];
    v->clip = introClip;
    v->gameObject()->SetActive(false);
}

// With a 10 s clip the panel appears at 3 s and the fade lasts 7 s, ending together with the clip.
void ResultScreenBase::RevealPanelOverIntro(float length) {
    Later(0.3f * length, [this, length] {
        if (CanvasGroup* g = panelResult.Get()) {
            g->gameObject()->SetActive(true);
            FrameWorkUtility::SetActive(g, true, 0);
        }
        Image* raw = RawImage();
        Ref<VideoPlayer> video = videoPlayerIntro;
        if (raw && video && video->isPlaying()) {
            DOFade(raw, 0, 0.7f * length).SetUpdate(true).OnComplete([video] {
                if (video) video->Stop();
            });
        } else if (video) {
            video->Stop();
        }
    });
}

void ResultScreenBase::RestoreIntroImage() {
    if (Image* raw = RawImage()) {
        DOKill(raw);
        DOFade(raw, 1, 0.3f);
    }
}

void ResultScreenBase::PrepareNextIntro(VideoPlayer& video) {
    video.Stop();
    video.gameObject()->SetActive(false);  // out of sight until the next intro plays
    // Cleared before Prepare, so that only the new clip's completion can set it again.
    isPrepareIntroComplete = false;
    RandomVideoIntro();
    video.clip = introClip;
    video.Prepare();
}

int ResultScreenBase::NextIntroIndex(int count, int last) {
    if (count <= 0) return -1;
    // With a single clip the loop below would never end once that clip was the last one, so it is
    // returned directly. With three clips and last 1, the result is 0 or 2.
    if (count == 1) return 0;
    int pick = 0;
    do pick = GameRandom::Index(count);
    while (pick == last);
    return pick;
}

void ResultScreenBase::RandomVideoIntro() {
    const int pick = NextIntroIndex(static_cast<int>(videoIntros.size()), randomVideoIntro);
    if (pick < 0) {
        introClip = nullptr;  // no clip: the intro is skipped
        return;
    }
    randomVideoIntro = pick;
    introClip = videoIntros[pick];
}

void ResultScreenBase::OnReset() {
    ScreenBase::OnReset();
    FrameWorkUtility::SetActive(panelResult.Get(), false, 0);
}

void ResultScreenBase::ForceHide() {
    FrameWorkUtility::SetActive(cvGroup.Get(), false, 0);
    isShowing = false;
}

void ResultScreenBase::OnDestroy() {
    if (VideoPlayer* v = videoPlayerIntro.Get())
        if (_prepareListener) v->RemovePrepareCompleted(_prepareListener);
    Tweens::KillTweensOf(this);
}
