// The one player of every music track and effect, by sound identifier.
// It keeps a music channel, a spin channel and a pool of effect channels
// copied from audioTemplate, and follows the player's switches in the user
// record: music by muting its channel, sound by checking the record at every
// effect. It survives scene changes from its first take-up on.
//
// A scene builder sets audioTemplate, audioAsset, musicSource and
// soundSpinSource before the manager's creation hook runs (inside the scene
// batch); the take-up then builds the pool and the clip lookup once.
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/core/AudioAsset.h"
#include "game/core/AudioSourcePool.h"
#include "game/core/AudioType.h"
#include "game/core/MonoSingleton.h"

struct DataSaveUser;

class AudioManager : public Pylo::Runtime::MonoSingleton<AudioManager> {
public:
    engine::Prefab audioTemplate;  // root carries an AudioSource
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    std::shared_ptr<AudioAsset> audioAsset;
    engine::Ref<engine::AudioSource> soundSource;  // the last effect's channel
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSpinSource;
    bool isMusicOn = true;
    bool isSoundOn = true;
    bool isInit = false;

    // Keeps the manager across scene loads, then sets it up.
    void Initiate() override;
    // Once: the pool, the clip lookup and the music switch from the user record.
    void OnInit();

    // Restarts the music channel on the identifier's clip. The music switch
    // is not consulted: a switched-off player hears nothing because the
    // channel stays muted. Without a clip the music stops.
    void PlayMusic(AudioType audioType, float volume = 1.0f, bool isLoop = true);
    void StopMusic();
    // Mute / unmute; the music keeps its place.
    void PauseMusic();
    void UnPauseMusic();
    void SetMusic(bool isOn);

    // An effect on a free pooled channel, when the user record's sound switch
    // is on. Failures are logged and swallowed.
    void PlaySound(AudioType type);
    void PlaySound(engine::ClipPtr clip);
    void PlaySoundRandom(AudioType audioType);
    // Overlapping one-shot on the last effect's channel.
    void PlayOnceShot(AudioType type);
    // A random (or the next) alternative as looping, unmuted music.
    void PlayRamdomMusic(AudioType audioType);
    void PlayRamdomMusic(AudioType audioType, int& currentIndex);

    void PauseSound();
    void UnPauseSound();
    void SetSound(bool isOn);

    // The random build's spin loop (no switch check).
    void PlaySpin();
    void StopSpin();

    engine::AudioSource* GetSource();
    engine::ClipPtr GetClip(AudioType audioType) const;

private:
    // The saved record of the player, or null when the scene's store has none.
    static DataSaveUser* UserRecord();
    bool SoundAllowed() const;
    void PlayOnMusic(const engine::ClipPtr& clip);
};
