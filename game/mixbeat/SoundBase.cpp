/*
 * Plays one slot's dance, keeping clips and moves in step on the mixer's timeline. SetData loads
 * the clips and moves of the record's dance; PlaySoundLoop then schedules a clip at a given frame
 * and queues the move of the same index. Update starts that move once the mixer reaches the frame,
 * and also schedules the repeats of a special loop, which runs on its own period. Muting silences
 * the source but leaves the scheduling running, so an unmuted slot is still in time.
 */
#include "game/mixbeat/SoundBase.h"

#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/builder/Dance.h"
#include "game/builder/IDanceClips.h"
#include "game/core/Find.h"
#include "game/core/Plug.h"
#include "game/data/DanceAsset.h"
#include "game/data/DataManager.h"
#include "game/data/PartData.h"
#include "game/mixbeat/BeatClock.h"

using Pylo::Runtime::SpineAnim;

namespace {
const engine::Color kMutedTint{0.5f, 0.5f, 0.5f, 1};

// The last dance part in the record wins. The index is handed back even when no entry is found, so
// that the caller can name it in its warning; it stays -1 when the record has no dance part.
const DanceContent* DanceOf(const CharacterData& data, int& index) {
    index = -1;
    for (const PartData& p : data.datas)
        if (p.part == step::dance) index = p.index;
    DataManager* dm = DataManager::Current();
    if (!dm) dm = engine::FindObjectOfType<DataManager>();
    const DanceAsset* dances = dm ? dm->GetAsset<DanceAsset>() : nullptr;
    if (!dances || index < 0 || index >= static_cast<int>(dances->contents.size())) return nullptr;
    return &dances->contents[static_cast<size_t>(index)];
}
}  // namespace

engine::Transform* SoundBase::transMouth() const {
    CharacterHeadCard* c = visualCharacter.Get();
    engine::Image* m = c ? c->imgMouth.Get() : nullptr;
    return m ? &m->transform() : nullptr;
}

// Without a source the shared mixer gives the time, so queued moves still come due.
int64_t SoundBase::MixerNow() const {
    engine::AudioSource* a = audioSource.Get();
    return a ? a->mixer().FramesRendered() : engine::Mixer::Shared()->FramesRendered();
}

// withBody set to false spares the body, so a stop or a muted move clears head, mouth and hand
// only.
void SoundBase::Rigs(const std::function<void(SpineAnim*)>& fn, bool withBody) const {
    for (SpineAnim* s : {spineAnimHead.Get(), spineAnimMouth.Get(), spineAnimHand.Get()})
        if (s) fn(s);
    if (withBody)
        if (SpineAnim* b = spineAnimBody.Get()) fn(b);
}

void SoundBase::Tint(engine::Color c) {
    Rigs([c](SpineAnim* s) { s->SetColor(c); }, true);
    if (CharacterHeadCard* card = visualCharacter.Get()) card->SetColorAllImage(c);
}

void SoundBase::SetData(const CharacterData& data) {
    if (CharacterHeadCard* c = visualCharacter.Get()) c->SetData(&data);
    DataCharacter = data;
    _indexAnim = static_cast<int>(data.datas.size());
    int index = -1;
    const DanceContent* dance = DanceOf(data, index);
    // Everything of the old dance is emptied before the lookup is judged, so a record without a
    // dance leaves the slot silent instead of playing the last one.
    _sounds.clear();
    _anims.clear();
    isLoopSpecial = false;
    timeExit = 0;
    if (!dance) {
        engine::Log::Warning("Slot monster has no dance " + std::to_string(index) + ": it plays nothing");
    } else {
        IDanceClips* clips = Plug<IDanceClips>::Get();
        for (const std::string& name : dance->sounds) {
            engine::ClipPtr clip = clips ? clips->DanceClip(name) : nullptr;
            if (!clip) engine::Log::Warning("No dance clip " + name);
            // A missing clip is stored as null to hold its place: _sounds and _anims are read with
            // the same index.
            _sounds.push_back(std::move(clip));
        }
        _anims = dance->anims;
        isLoopSpecial = dance->isSpecialLoop;
        timeExit = dance->timeExitLoop;
    }
    ApplyMute();
    // The clip index carries over from the last monster while it fits the new dance.
    if (_currentSound < 0 || static_cast<size_t>(_currentSound) >= _sounds.size()) _currentSound = 0;
}

// There is room for one waiting move: queueing again before Update has started it replaces it. A
// frame of -1 means none waits.
void SoundBase::QueueAnimation(int index, int64_t atFrame) {
    _animIndex = index;
    _animFrame = atFrame;
}

// A special loop takes only the first call and then repeats itself from Update until StopSound
// clears _isPlaying. Otherwise each call plays one clip and steps on, so three clips run 0, 1, 2,
// 0.
void SoundBase::PlaySoundLoop(int64_t atFrame) {
    if (isLoopSpecial) {
        if (!_isPlaying) {
            _isPlaying = true;
            PlaySoundLoop_1(atFrame);
        }
        return;
    }
    if (_sounds.empty()) return;
    const int i = _currentSound;
    if (engine::AudioSource* a = audioSource.Get()) {
        a->SetLoop(false);
        if (_sounds[static_cast<size_t>(i)]) a->PlayScheduled(_sounds[static_cast<size_t>(i)], atFrame);
    }
    // The move is queued even when the clip is null, so the figure still dances.
    QueueAnimation(i, atFrame);
    _currentSound = (i + 1) % static_cast<int>(_sounds.size());
}

void SoundBase::PlaySoundLoop_1(int64_t atFrame) {
    if (_sounds.empty()) {
        // -1 ends the repeats, as Update acts only on frames from 0 up.
        _repeatFrame = -1;
        return;
    }
    const int i = _currentSound;
    engine::ClipPtr clip = _sounds[static_cast<size_t>(i)];
    if (engine::AudioSource* a = audioSource.Get()) {
        a->SetLoop(false);
        if (clip) a->PlayScheduled(clip, atFrame);
    }
    _currentSound = (i + 1) % static_cast<int>(_sounds.size());
    if (isHasEvent && EventLoopSpecial) EventLoopSpecial();
    QueueAnimation(i, atFrame);
    // The dance's own exit time comes first, then the clip's length, then the default loop.
    double period = timeExit > 0 ? timeExit : (clip ? clip->length() : 0);
    if (!(period > 0)) period = Dance::kLoopSeconds;  // a zero period would repeat every frame
    // Counting from atFrame and not from the present keeps late updates from adding up. At 48000
    // frames a second, a period of 2.5 s puts the next start 120000 frames on.
    _repeatFrame = atFrame + std::llround(period * engine::AudioClip::kSampleRate);
}

void SoundBase::Update() {
    const int64_t now = MixerNow();
    // The repeat is handed over before it is due, within the lookahead, so that the mixer still
    // has it ahead.
    if (_repeatFrame >= 0 &&
        _repeatFrame < now + BeatClock::Lookahead(engine::Time::unscaledDeltaTime(), engine::AudioClip::kSampleRate))
        PlaySoundLoop_1(_repeatFrame);
    if (_animFrame >= 0 && now >= _animFrame) {
        const int i = _animIndex;
        // Update notices the start a little after the sound began. If the mixer is 480 frames past
        // it at 48000 a second, the move is started 0.01 s in, level with the clip.
        const float late = static_cast<float>(now - _animFrame) / engine::AudioClip::kSampleRate;
        // Cleared at once so that the move starts a single time.
        _animFrame = -1;
        // Noted even while muted, because UnmuteSound needs to know which move belongs to the clip
        // now sounding.
        _playingAnim = i;
        if (_isMute) {
            Rigs([](SpineAnim* s) { s->ClearAllSpineAnimation(); }, false);
        } else if (i >= 0 && static_cast<size_t>(i) < _anims.size()) {
            const std::string& anim = _anims[static_cast<size_t>(i)];
            // The body moves with the rest, or the arms would leave the shoulders.
            Rigs([&](SpineAnim* s) {
                s->SetSpineAnimation(anim, false);
                if (engine::AnimationState* st = s->AnimationState())
                    if (engine::TrackEntry* e = st->GetCurrent(0)) e->SetTrackTime(late);
            }, true);
        }
    }
}

// Drops the waiting move and the repeat as well as the sound, or Update would start them again.
// _currentSound is kept, so the next start goes on with the following clip.
void SoundBase::StopSound() {
    if (engine::AudioSource* a = audioSource.Get()) a->Stop();
    Rigs([](SpineAnim* s) { s->ClearAllSpineAnimation(); }, false);
    _repeatFrame = -1;
    _isPlaying = false;
    _animFrame = -1;
    _playingAnim = -1;
}

void SoundBase::MuteSound() {
    // The flag must change before ApplyMute, which reads it.
    _isMute = true;
    ApplyMute();
    // Without a head rig the sound is muted but the look is left alone.
    if (!spineAnimHead) return;
    Rigs([](SpineAnim* s) { s->ClearAllSpineAnimation(); }, true);
    Tint(kMutedTint);
}

void SoundBase::UnmuteSound() {
    _isMute = false;
    engine::AudioSource* a = audioSource.Get();
    ApplyMute();
    if (!spineAnimHead) return;
    Tint(engine::Color::White());
    // Resume the moves of the clip sounding now, at the clip's own position.
    const int i = _playingAnim;
    // With no valid move, or no clip playing, there is nothing to rejoin; the next queued move
    // starts normally.
    if (i < 0 || static_cast<size_t>(i) >= _anims.size() || !a || !a->isPlaying()) return;
    const float at = a->time();
    const std::string& anim = _anims[static_cast<size_t>(i)];
    Rigs([&](SpineAnim* s) {
        s->SetSpineAnimation(anim, false);
        if (engine::AnimationState* st = s->AnimationState())
            if (engine::TrackEntry* e = st->GetCurrent(0)) e->SetTrackTime(at);
    }, false);
}

// Both conditions are read afresh at each call, so a change of the music switch reaches this
// source the next time it runs.
void SoundBase::ApplyMute() {
    // A slot the player muted, or every slot while the music switch is off.
    if (engine::AudioSource* a = audioSource.Get()) a->SetMute(_isMute || !MusicSwitchOn());
}

void SoundBase::SetVolume(float volume) {
    if (engine::AudioSource* a = audioSource.Get()) a->SetVolume(volume);
}
