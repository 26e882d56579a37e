// The monster standing in a slot: it plays its dance's clips one after the
// other, each started on a beat-grid frame of the mixer so every slot
// starts on the same sample, and moves its rigs with the clip it plays.
// A muted slot keeps its clip running silently, so it stays in step.
//
// A special dance repeats on its own period; the next repeat is kept as a
// frame (the timer's handle), so stopping the slot ends the repeat too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/mixbeat/CharacterHeadCard.h"
#include "game/core/SpineAnim.h"
#include "game/data/CharacterData.h"

class SoundBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<Pylo::Runtime::SpineAnim> spineAnimHead, spineAnimMouth, spineAnimBody, spineAnimHand;
    engine::Ref<CharacterHeadCard> visualCharacter;
    engine::Ref<engine::AudioSource> audioSource;
    bool isHasEvent = false;

    std::function<void()> EventLoopSpecial;  // raised at each self-timed repeat when isHasEvent
    bool isLoopSpecial = false;
    float timeExit = 0;  // repeat period of a special dance (0: the clip's length)
    CharacterData DataCharacter;

    engine::Transform* transMouth() const;
    engine::RectTransform* RectTransform() const { return m_RectTransform.Get(); }
    float TimeExitLoop() const { return timeExit; }
    bool IsLoopSpecial() const { return isLoopSpecial; }

    // A record whose dance is not in the catalogue still shows; it plays nothing.
    void SetData(const CharacterData& data);
    // Starts the next clip on mixer frame atFrame (a cycle start).
    void PlaySoundLoop(int64_t atFrame);
    // One self-timed repeat of a special dance, on frame atFrame.
    void PlaySoundLoop_1(int64_t atFrame);
    void StopSound();
    void MuteSound();
    void UnmuteSound();
    void SetVolume(float volume);

    bool isMute() const { return _isMute; }
    bool isPlaying() const { return _isPlaying; }
    int currentSound() const { return _currentSound; }
    size_t soundCount() const { return _sounds.size(); }
    // The frame of the next self-timed repeat, or -1.
    int64_t nextRepeatFrame() const { return _repeatFrame; }

    // Starts the rigs when the clip they go with starts, and schedules
    // special repeats ahead of the mixer.
    void Update() override;

private:
    void Rigs(const std::function<void(Pylo::Runtime::SpineAnim*)>& fn, bool withBody) const;
    void ApplyMute();
    void Tint(engine::Color c);
    void QueueAnimation(int index, int64_t atFrame);
    int64_t MixerNow() const;

    bool _isPlaying = false;
    bool _isMute = false;
    std::vector<engine::ClipPtr> _sounds;
    std::vector<std::string> _anims;
    int _indexAnim = 0;
    int _currentSound = 0;
    int64_t _repeatFrame = -1;
    // The animation waiting for its clip's start, and the one that goes with
    // the clip sounding now (what an unmute resumes).
    int _animIndex = -1;
    int64_t _animFrame = -1;
    int _playingAnim = -1;
};
