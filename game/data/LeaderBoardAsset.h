// The fixed rivals of the leaderboard.
#pragma once

#include <string>
#include <vector>

#include "game/data/GameAsset.h"

// Name and score rows in a plain list; GetData returns it by reference, so edits through the
// non-const overload change the asset.
struct LeaderboardContent {
    std::string userName;
    float value = 0;
};

class LeaderBoardAsset : public GameAsset {
public:
    std::vector<LeaderboardContent> contents;
    std::vector<LeaderboardContent>& GetData() { return contents; }
    const std::vector<LeaderboardContent>& GetData() const { return contents; }
};
