// The dance battle's content: the tracks the two sides dance to (each with
// the dance its fighters play), the note pictures, and the reward track's
// elements with the win count that unlocks each. Read from battle.json.
#pragma once

#include <string>
#include <vector>

#include "game/data/GameAsset.h"

struct BattleTrack {
    std::string sound;  // clip name
    std::string dance;  // animation every fighter of that side plays
};

// One reward on the track: coins when `coin` is above 0, otherwise the part
// `id` of build step `typeReward` (0 head .. 4 body), in a box.
struct BattleRewardContent {
    int level = 0;
    bool isNeedAds = false;
    int typeReward = 0;
    int rarity = 0;  // 0..5, only shown
    int id = 0;
    int coin = 0;
};

class BattleAsset : public GameAsset {
public:
    // What the battle scene cannot do without.
    static constexpr int kMinTracks = 3;
    static constexpr int kMinNotes = 5;
    // Milestones on the track, numbered 1..kLevels (levels 0..kLevels-1);
    // the special reward sits past them, at level kLevels.
    static constexpr int kLevels = 16;

    std::vector<BattleTrack> tracks;
    std::vector<std::string> notes;
    std::vector<BattleRewardContent> rewards;
};
