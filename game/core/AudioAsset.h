// The game's clip table: one fixed clip per sound identifier, plus lists of
// alternatives for identifiers played at random or in turn. Filled by the
// content layer, then InitDic() builds the lookup.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/core/AudioType.h"

struct AudioData {
    AudioType audioType = AudioType::BG_MUSIC;
    engine::ClipPtr audioClip;
};

struct AudioContent {
    AudioType audioType = AudioType::BG_MUSIC;
    std::vector<engine::ClipPtr> audioClips;
};

class AudioAsset {
public:
    std::vector<AudioData> audioDataSet;
    std::vector<AudioContent> audioRandomAsset;

    // Builds the lookup from audioDataSet; the first pair of an identifier wins.
    void InitDic();
    // The identifier's clip; logs "Missing audio type :<name>" and answers
    // null when the lookup has none.
    engine::ClipPtr GetClip(AudioType audioType) const;
    // A uniformly drawn clip of the identifier's first alternatives list;
    // null when there is none (or it is empty).
    engine::ClipPtr GetRandomClip(AudioType audioType) const;
    // The next clip of that list in turn: currentIndex steps to
    // currentIndex + 1, or back to 0 past the last clip (or below 0), and the
    // clip there is answered. Null, index untouched, when there is no list;
    // an empty list sets the index to 0 and answers null.
    engine::ClipPtr GetRandomClip(AudioType audioType, int& currentIndex) const;

private:
    const AudioContent* FindContent(AudioType audioType) const;

    std::unordered_map<AudioType, engine::ClipPtr> dicClips;
};
