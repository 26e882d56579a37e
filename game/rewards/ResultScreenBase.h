// What the result screens share: a short intro clip over the scene, the
// result panel shown under it at 0.3 of the clip while the clip fades out,
// and a fresh clip (never the last one again) drawn and prepared whenever
// the screen hides.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/VideoPlayer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ScreenBase.h"

namespace engine {
class Image;
}

class ResultScreenBase : public ScreenBase {
public:
    engine::Ref<engine::CanvasGroup> panelResult;
    engine::Ref<engine::VideoPlayer> videoPlayerIntro;
    std::vector<engine::VideoClipPtr> videoIntros;
    engine::VideoClipPtr introClip;
    bool isPrepareIntroComplete = false;
    int randomVideoIntro = 0;

    // Plays the intro, hides the scene's monsters and runs `action` 0.25 s later.
    void PlayOnPrepareConplete(std::function<void()> action);
    // Chooses the next intro clip (never the last one again when there are two or more).
    void RandomVideoIntro();
    // The intro to play after clip `last` of `count`: a different one when
    // there are two or more, the only one otherwise, -1 without any.
    static int NextIntroIndex(int count, int last);

    void OnReset() override;
    void ForceHide();
    void OnDestroy() override;

protected:
    // Hides the monsters the intro plays over.
    virtual void HideMonsters() = 0;
    // Listens for the player's prepared clip and hides it until the intro plays.
    void InitIntro();
    // After 0.3 of the intro's `length`: the result panel at once, the intro fading out.
    void RevealPanelOverIntro(float length);
    // Fades the intro image back in, so the next intro starts opaque.
    void RestoreIntroImage();
    // Stops the intro, hides it and prepares the next clip.
    void PrepareNextIntro(engine::VideoPlayer& video);
    engine::Image* RawImage() const;
    // A real-time delayed call that dies with this screen (or KillTweensOf(this)).
    engine::Tween Later(float seconds, std::function<void()> fn);

private:
    engine::Routine IEPlayOnPrepareComplete(std::function<void()> action);
    int _prepareListener = 0;
};
