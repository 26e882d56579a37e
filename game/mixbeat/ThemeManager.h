// The beat-mixing theme: the stage's sound slots, the grid of monster
// cards, the shared loop that starts every slot's clip on one beat, the
// ad break every second cycle, the first-visit tutorial and the battle
// button.
//
// The loop runs on the mixer's timeline (BeatClock): each cycle's clips are
// scheduled on the cycle's first sample a little ahead of the audio, and the
// loop fill and the cycle count follow the audio clock, never the frame
// clock, so slow or uneven frames cannot push the beat.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PyloButton.h"
#include "game/data/CharacterSaveData.h"
#include "game/mixbeat/BeatClock.h"

class SoundSlotTheme;
class SoundButtonUI;

class ThemeManager : public engine::Component {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnBattle;
    engine::Ref<engine::Object> objMaskBattle;
    engine::Ref<engine::RectTransform> _tutorial;
    engine::Ref<engine::RectTransform> _rectGrid;
    engine::Ref<engine::Object> _transSpawnButton;
    engine::Prefab soundButtonTemplate;  // a card carrying a SoundButtonUI
    engine::Prefab emptyCellTemplate;
    std::vector<engine::Ref<SoundSlotTheme>> slots;  // in screen order
    engine::Prefab soundBaseTemplate;
    float timeLoop = 4.812f;  // seconds of one loop cycle

    std::vector<engine::Ref<SoundButtonUI>> soundButtonUIs;  // index = card id
    engine::Tween _tweenLoop;
    engine::Tween _tweenTutorial;  // kept for scene data

    const engine::Prefab& SoundBaseTemplate() const { return soundBaseTemplate; }
    const std::vector<engine::Ref<SoundSlotTheme>>& SoundSlots() const { return slots; }
    bool IsPlaying() const { return _isPlaying; }

    void StartLoop();
    void StopLoop();
    void ClearSoundSlot();
    void SetMaskBattle();
    void SetTutorial(int index);
    void SetActiveTutorial(bool isActive);
    void SetVolumeSound(float volume);
    void PlayAnimationStart();
    void PlayAnimDestroy(std::function<void()> OnComplete);
    void OnBattle();
    // The plus button of an empty slot: off to build a new monster.
    void OnPlus();

    bool AnySlotHasSound() const;
    // A monster put in while the next cycle is already scheduled joins that cycle.
    void JoinScheduledCycle(SoundSlotTheme& slot);

    // The beat as it stands (tests, the recorder, the dump).
    int stage() const { return _stage; }
    bool canCount() const { return _canCount; }
    const BeatClock& clock() const { return _clock; }
    // First frame of the last cycle scheduled, and how many were scheduled.
    int64_t cycleStartFrame() const { return _cycleStart; }
    int64_t cyclesScheduled() const { return _nextCycle; }
    // The first frame of the next cycle still to come on the mixer.
    int64_t NextCycleStart() const;
    bool started() const { return _started; }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartWhenStoreReady();
    void StartTheme();
    void FollowBeat();
    void SetFill(float value);
    void PlaySlot(SoundSlotTheme& slot, int64_t atFrame);
    void EnableOnlyCard(int k);
    void FinishTutorial();
    void AdBreak();

    bool _isPlaying = false;
    int _stage = 0;
    std::vector<CharacterSaveData> _characterSaveDatas;
    bool _canCount = true;
    bool _started = false;
    BeatClock _clock;
    int64_t _nextCycle = 0;
    int64_t _cycleStart = -1;
};
