// A small stand-alone player made from the "SoundManager" object template:
// background music with half-second fades and a ring of effect channels.
// It follows the plain preference switches (GlobalData), not the user record.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/ResourceAttribute.h"
#include "game/core/Singleton.h"

class SoundManager : public Pylo::Runtime::Singleton<SoundManager> {
public:
    static Pylo::Runtime::ResourceAttribute Resource() { return Pylo::Runtime::ResourceAttribute("SoundManager"); }

    float volumeMusic = 1.0f;
    engine::Ref<engine::AudioSource> audioSourceMusic;
    std::vector<engine::ClipPtr> bgMusic;
    std::vector<engine::Ref<engine::AudioSource>> audioSourceSounds;
    engine::ClipPtr sfxButtonUI;

    // Starts the first bgMusic clip and fades up to volumeMusic over 0.5 s.
    void PlayMusic();
    // Fades to silence over 0.5 s, then stops the channel.
    void StopMusic();
    // The next channel that is not playing, looking at most 5 channels past
    // the current one (then the busy one there is answered), with volume 1
    // and loop off. Null when there are no channels.
    engine::AudioSource* GetAudioSoundFree();
    void PlayOneShot(engine::AudioSource* audio, engine::ClipPtr clip);
    void PlayOneShot(engine::ClipPtr clip);
    void PlayHapticSuccess();
    void PlaySFXButtonUI();

    void OnDestroy() override;

private:
    engine::Tween _tweenBGM;
    int _currentSound = 0;
    int tryGetSound = 0;
};
