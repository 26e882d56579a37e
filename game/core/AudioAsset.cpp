/*
 * Answers a sound identifier with a clip from two separate sources: the map that InitDic fills
 * from audioDataSet, and the alternatives lists, which are searched directly. GetClip therefore
 * finds nothing until InitDic has run, while the random lookups work without it.
 */
#include "game/core/AudioAsset.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/data/GameRandom.h"

void AudioAsset::InitDic() {
    // An existing key is left alone, so a second call can add identifiers but does not replace a
    // clip already stored.
    for (const AudioData& d : audioDataSet) dicClips.try_emplace(d.audioType, d.audioClip);
}

engine::ClipPtr AudioAsset::GetClip(AudioType audioType) const {
    auto it = dicClips.find(audioType);
    if (it != dicClips.end()) return it->second;
    engine::Log::Error(fmt::format("Missing audio type :{0}", AudioTypeName(audioType)));
    return nullptr;
}

const AudioContent* AudioAsset::FindContent(AudioType audioType) const {
    for (const AudioContent& c : audioRandomAsset)
        if (c.audioType == audioType) return &c;
    return nullptr;
}

engine::ClipPtr AudioAsset::GetRandomClip(AudioType audioType) const {
    const AudioContent* c = FindContent(audioType);
    if (!c || c->audioClips.empty()) return nullptr;
    return c->audioClips[static_cast<size_t>(GameRandom::Index(static_cast<int>(c->audioClips.size())))];
}

engine::ClipPtr AudioAsset::GetRandomClip(AudioType audioType, int& currentIndex) const {
    const AudioContent* c = FindContent(audioType);
    if (!c) return nullptr;
    // With 3 clips the index goes -1, 0, 1, 2, 0, so a caller passes -1 to begin with the first
    // clip.
    const int count = static_cast<int>(c->audioClips.size());
    // A start below -1 would index before the list: it starts over too.
    currentIndex = (currentIndex >= -1 && currentIndex < count - 1) ? currentIndex + 1 : 0;
    if (count == 0) return nullptr;
    return c->audioClips[static_cast<size_t>(currentIndex)];
}
