// The game's sound set-up: the clip table from the synthesised sounds, the
// effect channel template, the audio manager object of the first scene and
// the "SoundManager" object template.
#pragma once

#include <memory>

#include "engine/core/Prefab.h"

class AudioAsset;
class AudioManager;

namespace engine {
class Object;
}

namespace content {

// Every identifier's clip and the random alternatives. Built once and shared.
std::shared_ptr<AudioAsset> MakeGameAudioAsset();

// "AudioChannel": one object with an AudioSource (shared mixer), the copy
// the manager's effect pool makes for each overlapping effect.
engine::Prefab AudioChannelTemplate();

// The "AudioManager" object with its "Music" and "Spin" channels, the channel
// template and the clip table. Call it inside a scene builder (the manager
// sets itself up when the scene batch ends; outside a batch this opens one).
// The manager survives scene changes, so when a set-up manager is alive it is
// answered instead of a second one. It always becomes a scene root.
AudioManager* AddAudioManager(engine::Object* parent = nullptr);

// Registers "SoundManager": SoundManager with a looping "Music" channel,
// five "Sound{i}" channels, bgMusic = the BG_MUSIC clip, sfxButtonUI = CLICK.
void RegisterSoundManagerTemplate();

}  // namespace content
