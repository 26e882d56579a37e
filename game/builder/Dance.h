// The dance part: a chosen dance loops on the monster (mouth, face, body and
// hand skeletons animated, its clips played one after another), and at the
// end of the game the part plays one of the three end-of-game songs while
// the result screen's card dances.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/builder/PartBase.h"
#include "game/core/SpineAnim.h"
#include "game/data/DanceAsset.h"

class Dance : public PartBase {
public:
    Dance() { part = step::dance; }

    engine::Ref<Pylo::Runtime::SpineAnim> spineMouth;
    engine::Ref<Pylo::Runtime::SpineAnim> spineHand;
    engine::Ref<Pylo::Runtime::SpineAnim> spineBody;
    engine::Ref<engine::SpriteRenderer> srMouth;  // the picture mouth (set in the template)
    engine::Ref<Pylo::Runtime::SpineAnim> spineFace;
    engine::Ref<engine::AudioSource> sound;
    // End-of-game songs 0, 1, 2; one left out is asked of IDanceClips when it plays.
    std::vector<engine::ClipPtr> soundDances;
    DanceAsset* danceAsset = nullptr;
    engine::Tween tweenDelay;  // the running loop

    // One loop of a beat-mixing clip.
    static constexpr float kLoopSeconds = 4.812f;
    // Animation of end-of-game dance id on the result card ("Bloopa",
    // "Kezzo", "Tumbo"); null outside 0..2.
    static const char* EndGameAnimation(int id);

    void Init() override;
    void GenItem(int index) override;
    void KillLoopDance();
    // The card is anything with PlayAnimation(name) (the result screen's
    // CharacterHeadCard); it is skipped once destroyed.
    template <class Card>
    void DanceEndGame(int id, bool muteSound, Card* character) {
        engine::Ref<Card> card(character);
        DanceEndGame(id, muteSound, [card](const std::string& name) {
            if (Card* c = card.Get()) c->PlayAnimation(name);
        });
    }
    void DanceEndGame(int id, bool muteSound, std::function<void(const std::string&)> playAnimation);

    void OnDestroy() override { KillLoopDance(); }

    // Position in the chosen dance's clip list of the next piece.
    int soundPosition() const { return soundIndex_; }

private:
    void PlayNextPiece();
    int soundIndex_ = 0;
    // The chosen dance's clips by position, kept while it loops: the cache of
    // sounds lets go of what nobody holds, and a clip made again every cycle
    // would stall the frame it starts in.
    std::vector<engine::ClipPtr> pieces_;
};
