/*
 * Turns the table of synthesised sounds into the objects the game's audio code plays from.
 * BuildAsset reads the table once into an AudioAsset, which AddAudioManager hands to the manager
 * together with the channel template and two looping sources. The SoundManager template is
 * separate: it takes its clips straight from Sounds each time a copy is made.
 */
#include "content/scenes/GameAudio.h"

#include <string>

#include "content/audio/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/AudioAsset.h"
#include "game/core/AudioManager.h"
#include "game/core/AudioType.h"
#include "game/core/SoundManager.h"

namespace content {

namespace {
constexpr int kSoundManagerChannels = 5;

std::shared_ptr<AudioAsset> BuildAsset() {
    auto asset = std::make_shared<AudioAsset>();
    for (const AudioTypeClips& row : Sounds::AudioTypeTable()) {
        const AudioType type = static_cast<AudioType>(row.value);
        // A row may have a single clip, alternatives, or both, and each goes to its own list. A
        // name without a clip is left out.
        if (!row.clip.empty())
            if (engine::ClipPtr clip = Sounds::Get(row.clip)) asset->audioDataSet.push_back({type, clip});
        // The entry is added even when none of its names has a clip, so audioClips can be empty.
        if (!row.alternatives.empty()) {
            AudioContent content{type, {}};
            for (std::string_view name : row.alternatives)
                if (engine::ClipPtr clip = Sounds::Get(name)) content.audioClips.push_back(clip);
            asset->audioRandomAsset.push_back(std::move(content));
        }
    }
    return asset;
}
}  // namespace

std::shared_ptr<AudioAsset> MakeGameAudioAsset() {
    static const std::shared_ptr<AudioAsset> asset = BuildAsset();
    return asset;
}

engine::Prefab AudioChannelTemplate() {
    // The static makes the registration happen on the first call only; later calls answer the same
    // prefab.
    static const engine::Prefab channel = engine::Prefabs::Register("AudioChannel", [](engine::Object* parent) {
        engine::Object* o = engine::Object::Create("AudioChannel", parent);
        o->AddComponent<engine::AudioSource>();
        return o;
    });
    return channel;
}

AudioManager* AddAudioManager(engine::Object* parent) {
    // A live manager counts only when it is initialised and has its template; otherwise a new one
    // is built.
    if (AudioManager* live = AudioManager::Current(); live && live->isInit && live->audioTemplate) return live;
    engine::World& w = engine::World::Get();
    w.BeginBatch();  // the fields must be in place before the take-up
    engine::Object* o = engine::Object::Create("AudioManager", parent);
    auto* music = engine::Object::Create("Music", o)->AddComponent<engine::AudioSource>();
    music->SetLoop(true);
    auto* spin = engine::Object::Create("Spin", o)->AddComponent<engine::AudioSource>();
    spin->SetLoop(true);
    AudioManager* m = o->AddComponent<AudioManager>();
    m->audioTemplate = AudioChannelTemplate();
    m->audioAsset = MakeGameAudioAsset();
    m->musicSource = music;
    m->soundSpinSource = spin;
    // The manager sets itself up when the outermost batch ends, so every field has to be assigned
    // above this line.
    w.EndBatch();
    return m;
}

void RegisterSoundManagerTemplate() {
    engine::Prefabs::Register("SoundManager", [](engine::Object* parent) {
        engine::Object* o = engine::Object::Create("SoundManager", parent);
        SoundManager* sm = o->AddComponent<SoundManager>();
        auto* music = engine::Object::Create("Music", o)->AddComponent<engine::AudioSource>();
        music->SetLoop(true);
        sm->audioSourceMusic = music;
        for (int i = 0; i < kSoundManagerChannels; ++i)
            sm->audioSourceSounds.emplace_back(
                engine::Object::Create("Sound" + std::to_string(i), o)->AddComponent<engine::AudioSource>());
        // Without a BG_MUSIC clip the list stays empty and does not hold a null entry.
        if (engine::ClipPtr bg = Sounds::Get("BG_MUSIC")) sm->bgMusic.push_back(bg);
        sm->sfxButtonUI = Sounds::Get("CLICK");
        return o;
    });
}

}  // namespace content
