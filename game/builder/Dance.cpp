/*
 * Performs a monster's dance with sound and skeleton animation. While building, GenItem starts a
 * chosen dance and a repeating timer calls PlayNextPiece to step through its clips. DanceEndGame
 * instead repeats one song and passes an animation name to the caller's callback. Both use the
 * same timer and audio source, so each ends the previous timer before starting its own. Init must
 * run before GenItem, which does nothing without danceAsset.
 */
#include "game/builder/Dance.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "game/builder/IDanceClips.h"
#include "game/core/Find.h"
#include "game/core/Plug.h"
#include "game/data/DataManager.h"

namespace {
// A dance's songs are the monster's voice: the sound switch silences them.
bool VoiceOn() {
    // Without user data the voice counts as on.
    DataUser* u = FindUser();
    return !u || u->HasSound();
}
}  // namespace

// Valid ids are 0 to 2; the null for others is what makes DanceEndGame stop early.
const char* Dance::EndGameAnimation(int id) {
    static const char* const kNames[] = {"Bloopa", "Kezzo", "Tumbo"};
    return id >= 0 && id < 3 ? kNames[id] : nullptr;
}

void Dance::Init() {
    DataManager* dm = DataManager::Instance();
    danceAsset = dm ? dm->GetAsset<DanceAsset>() : nullptr;
    cachedPos = transform().position();
    ClearSprite();
}

void Dance::GenItem(int i) {
    if (!danceAsset) return;
    index = i;
    const bool inCatalogue = i >= 0 && static_cast<size_t>(i) < danceAsset->contents.size();
    ShowSprite(sr.Get(), inCatalogue ? danceAsset->contents[static_cast<size_t>(i)].spriteItem.name : "");
    // A new choice starts at its first clip, and the clips cached for the previous dance are
    // dropped.
    soundIndex_ = 0;
    pieces_.clear();

    // A picture mouth with a rig of the same name dances as that rig.
    engine::SpriteRenderer* mouthPicture = srMouth.Get();
    Pylo::Runtime::SpineAnim* mouthRig = spineMouth.Get();
    if (mouthPicture && mouthPicture->sprite()) {
        mouthPicture->SetEnabled(false);
        if (mouthRig) mouthRig->gameObject()->SetActive(true);
        const std::string skin = mouthPicture->sprite()->name;
        engine::Skeleton* sk = mouthRig ? mouthRig->GetSkeleton() : nullptr;
        if (sk && !skin.empty() && sk->data().FindSkin(skin)) mouthRig->SetSkin(skin);
        else mouthPicture->SetEnabled(true);
    }

    // The old timer has to go before the new one starts, or two would advance the same
    // soundIndex_.
    tweenDelay.Kill();
    if (!inCatalogue) {
        // Nothing to dance: the previous performance stops for good.
        KillLoopDance();
        return;
    }
    // The first piece plays at once, as the timer fires only after a full period.
    PlayNextPiece();
    const DanceContent& e = danceAsset->contents[static_cast<size_t>(i)];
    float period = e.isSpecialLoop ? e.timeExitLoop : kLoopSeconds;
    if (period <= 0) period = kLoopSeconds;  // a zero loop would fire every frame
    // The callback holds a bare this, so the endless timer is linked to the part and ends with it.
    tweenDelay = engine::Tweens::DelayedCall(period, [this] { PlayNextPiece(); }, true)
                     .SetLoops(-1)
                     .SetLink(this);
}

// Plays the clip at soundIndex_ with its animation and moves the index on, wrapping at the end:
// three sounds play as 0, 1, 2, 0. An entry without sounds does nothing.
void Dance::PlayNextPiece() {
    if (!danceAsset || index < 0 || static_cast<size_t>(index) >= danceAsset->contents.size()) return;
    const DanceContent& e = danceAsset->contents[static_cast<size_t>(index)];
    if (e.sounds.empty()) return;
    if (soundIndex_ < 0 || static_cast<size_t>(soundIndex_) >= e.sounds.size()) soundIndex_ = 0;
    const size_t p = static_cast<size_t>(soundIndex_);
    // Animations pair with the clips by position; a shorter list skips the animation.
    if (p < e.anims.size()) {
        const std::string& anim = e.anims[p];
        for (auto* s : {spineMouth.Get(), spineFace.Get(), spineBody.Get(), spineHand.Get()})
            if (s) s->SetSpineAnimation(anim, false);
    }
    // One cache place per sound: a clip is fetched on its first turn and reused on later rounds.
    // One that could not be had stays null and is asked for again next time.
    if (pieces_.size() != e.sounds.size()) pieces_.assign(e.sounds.size(), nullptr);
    engine::ClipPtr& clip = pieces_[p];
    if (!clip)
        if (IDanceClips* clips = Plug<IDanceClips>::Get()) clip = clips->DanceClip(e.sounds[p]);
    soundIndex_ = static_cast<int>((p + 1) % e.sounds.size());
    if (engine::AudioSource* a = sound.Get()) {
        a->SetClip(clip);
        a->SetLoop(false);
        // The switch is read for each piece, so a change is heard from the next piece on.
        a->SetMute(!VoiceOn());
        if (clip) a->Play();
    }
}

// Ends the timer before the sound, so no further piece starts. The chosen index stays, but the
// cached clips are dropped and must be fetched again.
void Dance::KillLoopDance() {
    tweenDelay.Kill();
    pieces_.clear();
    if (engine::AudioSource* a = sound.Get()) a->Stop();
    for (auto* s : {spineMouth.Get(), spineFace.Get(), spineBody.Get(), spineHand.Get()})
        if (s) s->ClearAllSpineAnimation();
}

// An unknown id still stops the running dance before the warning. For id 1 the song is
// soundDances[1] or, when that is absent or null, the one found under "Kezzo".
void Dance::DanceEndGame(int id, bool muteSound, std::function<void(const std::string&)> playAnimation) {
    KillLoopDance();
    const char* name = EndGameAnimation(id);
    if (!name) {
        engine::Log::Warning("No end-of-game dance " + std::to_string(id));
        return;
    }
    engine::ClipPtr clip =
        static_cast<size_t>(id) < soundDances.size() ? soundDances[static_cast<size_t>(id)] : nullptr;
    // Songs the part does not hold come from the game's sounds as they play.
    if (!clip)
        if (IDanceClips* clips = Plug<IDanceClips>::Get()) clip = clips->EndSong(name);
    auto play = [this, clip, muteSound, anim = std::string(name), playAnimation] {
        engine::AudioSource* a = sound.Get();
        // An inactive part skips this turn, animation included, but the timer goes on and tries
        // again next period.
        if (!a || !a->gameObject()->activeInHierarchy()) return;
        // Muting silences only the song; the animation callback below still runs.
        if (muteSound) {
            a->Stop();
        } else {
            a->SetClip(clip);
            a->SetLoop(false);
            a->SetMute(!VoiceOn());
            if (clip) a->Play();
        }
        if (playAnimation) playAnimation(anim);
    };
    engine::Log::Info(std::string("End-of-game dance ") + name + (clip ? "" : " without a song") +
                      (muteSound || !VoiceOn() ? ", silent" : ", with its song"));
    play();
    // Repeats at the song's length; without a song, at the beat loop's.
    float period = clip ? static_cast<float>(clip->length()) : 0;
    // A 4-second song repeats every 4 seconds; a missing or zero-length one would give a period of
    // 0, hence the fallback.
    if (period <= 0) period = kLoopSeconds;
    tweenDelay = engine::Tweens::DelayedCall(period, play, true).SetLoops(-1).SetLink(this);
}
