/*
 * Plays music on one channel and effects on pooled ones, finding clips through AudioAsset.
 * Initiate detaches and keeps the object, then OnInit builds the pool and lookup and reads the
 * switches. From then on music is silenced by the channel's mute state, while an effect reads the
 * saved record anew, so a changed record counts from the next effect. The last effect's channel
 * stays in soundSource, which pausing and one-shots work on.
 */
#include "game/core/AudioManager.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/FrameWorkUtility.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

void AudioManager::Initiate() {
    MonoSingleton<AudioManager>::Initiate();
    // Only the manager itself outlives the scene: left under a scene object it
    // would keep that object's whole tree alive.
    if (transform().parent()) transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(gameObject());
    OnInit();
}

void AudioManager::OnInit() {
    // The flag is raised before the work, so a repeated call neither replaces the pool nor reads
    // the switches again.
    if (isInit) return;
    isInit = true;
    audioSourcePool = std::make_unique<AudioSourcePool>(audioTemplate, gameObject());
    if (audioAsset) audioAsset->InitDic();
    if (DataSaveUser* record = UserRecord()) {
        isMusicOn = record->isMusicOn;
        isSoundOn = record->isSoundOn;
    } else {
        engine::Log::Error("AudioManager: the user record is not loaded, music and sound stay on");
    }
    SetMusic(isMusicOn);
}

// Looked up at every call and not kept; a gap anywhere along the way from manager to record gives
// null.
DataSaveUser* AudioManager::UserRecord() {
    DataManager* dm = DataManager::Instance();
    DataUser* user = dm ? dm->GetData<DataUser>() : nullptr;
    return user ? user->DataSave() : nullptr;
}

// Throws without a record, unlike OnInit, which falls back to on. The effect methods call it
// inside their try blocks, so the exception ends as a log entry.
bool AudioManager::SoundAllowed() const {
    DataSaveUser* record = UserRecord();
    if (!record) throw std::runtime_error("AudioManager: the user record is not loaded");
    return record->isSoundOn;
}

engine::ClipPtr AudioManager::GetClip(AudioType audioType) const {
    if (!audioAsset) {
        engine::Log::Error(fmt::format("Missing audio type :{0}", AudioTypeName(audioType)));
        return nullptr;
    }
    return audioAsset->GetClip(audioType);
}

void AudioManager::PlayMusic(AudioType audioType, float volume, bool isLoop) {
    if (!isInit) return;
    engine::ClipPtr clip = GetClip(audioType);
    engine::AudioSource* music = musicSource.Get();
    if (!music) {
        engine::Log::Error("AudioManager: no music channel");
        return;
    }
    if (clip) {
        music->SetVolume(volume);
        music->SetLoop(isLoop);
        music->SetClip(std::move(clip));
        music->Play();
    } else {
        // The old track must not play on under an identifier that has no clip. GetClip logs a
        // failed lookup itself, so that case leaves two entries.
        music->Stop();
        engine::Log::Error(fmt::format("Miss AudioType :{0}", AudioTypeName(audioType)));
    }
}

void AudioManager::StopMusic() {
    if (engine::AudioSource* music = musicSource.Get()) music->Stop();
}

void AudioManager::PauseMusic() {
    if (engine::AudioSource* music = musicSource.Get()) music->SetMute(true);
}

void AudioManager::UnPauseMusic() {
    if (engine::AudioSource* music = musicSource.Get()) music->SetMute(false);
}

// Changes the live flag and the channel only; the user record is not written here.
void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (engine::AudioSource* music = musicSource.Get()) music->SetMute(!isOn);
}

void AudioManager::PlaySound(AudioType type) {
    if (!isInit) return;
    try {
        if (!SoundAllowed()) return;
        PlaySound(GetClip(type));
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlaySound(engine::ClipPtr clip) {
    if (!isInit) return;
    try {
        if (!SoundAllowed() || !clip) return;
        engine::AudioSource* source = audioSourcePool->Get();
        if (!source) throw std::runtime_error("AudioManager: the channel template has no AudioSource");
        // A channel found elsewhere is moved under the manager, so that it shares the manager's
        // life across scene loads.
        if (source->gameObject()->parent() != gameObject()) source->transform().SetParent(&transform());
        source->SetClip(std::move(clip));
        // A reused channel may carry settings from a GetSource caller. Left looping, it would
        // never stop playing and so never count as free in the pool.
        source->SetLoop(false);
        source->SetVolume(1.0f);
        source->Play();
        soundSource = source;
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlaySoundRandom(AudioType audioType) {
    if (!audioAsset) return;
    if (engine::ClipPtr clip = audioAsset->GetRandomClip(audioType)) PlaySound(std::move(clip));
}

void AudioManager::PlayOnceShot(AudioType type) {
    if (!isInit) return;
    try {
        if (!SoundAllowed()) return;
        engine::ClipPtr clip = GetClip(type);
        // With no effect channel remembered, a source is added to the manager itself, without the
        // pool.
        if (!soundSource) soundSource = gameObject()->AddComponent<engine::AudioSource>();
        soundSource->PlayOneShot(std::move(clip));
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void AudioManager::PlayOnMusic(const engine::ClipPtr& clip) {
    engine::AudioSource* music = musicSource.Get();
    // A missing clip leaves the current track playing, whereas PlayMusic stops it.
    if (!clip || !music) return;
    music->SetVolume(1.0f);
    music->SetLoop(true);
    music->SetMute(false);
    music->SetClip(clip);
    music->Play();
}

void AudioManager::PlayRamdomMusic(AudioType audioType) {
    if (!isInit || !audioAsset) return;
    PlayOnMusic(audioAsset->GetRandomClip(audioType));
}

// The caller owns currentIndex and must keep it between calls to go through the list in turn.
void AudioManager::PlayRamdomMusic(AudioType audioType, int& currentIndex) {
    if (!isInit || !audioAsset) return;
    PlayOnMusic(audioAsset->GetRandomClip(audioType, currentIndex));
}

void AudioManager::PauseSound() {
    if (engine::AudioSource* s = soundSource.Get()) s->Pause();
}

void AudioManager::UnPauseSound() {
    if (engine::AudioSource* s = soundSource.Get()) s->UnPause();
}

// Acts at once on the last effect's channel; later effects follow the user record, which is not
// written here.
void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (isOn) UnPauseSound();
    else PauseSound();
}

void AudioManager::PlaySpin() {
    engine::AudioSource* spin = soundSpinSource.Get();
    if (!spin) return;
    spin->SetClip(GetClip(AudioType::RandomItem));
    spin->Play();
}

void AudioManager::StopSpin() {
    if (engine::AudioSource* spin = soundSpinSource.Get()) spin->Stop();
}

// Hands out a channel without checking the sound switch. The answer is null before OnInit and
// after a logged failure, so callers must test it.
engine::AudioSource* AudioManager::GetSource() {
    if (!audioSourcePool) return nullptr;
    try {
        return audioSourcePool->Get();
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
        return nullptr;
    }
}
