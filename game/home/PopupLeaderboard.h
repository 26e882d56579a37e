// The party leaderboard: the fixed rivals and the player's party (the worth
// of the monsters placed on the map), the top ten as rows and the player's
// own row below them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"
#include "game/data/LeaderBoardAsset.h"
#include "game/home/ItemLeaderboard.h"

class PopupLeaderboard : public PopupBase {
public:
    engine::Prefab itemLeaderboard;  // the row template
    engine::Ref<engine::RectTransform> tfContent;
    engine::Ref<engine::RectTransform> tfPanel;
    engine::Ref<ItemLeaderboard> yourRank;
    // The player's worth; the map installs it (nothing placed without it).
    std::function<float()> playerWorth;

    static constexpr int kRows = 10;
    static constexpr const char* kYou = "You";

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void UpdateLeaderboard();

    // The board as it ranks: the rivals and "You", highest first (ties keep
    // the catalogue's order, the player after them).
    static std::vector<LeaderboardContent> Ranked(const std::vector<LeaderboardContent>& rivals, float mine);
    // The player's shown rank (from 0) on a ranked board.
    static int OwnRank(const std::vector<LeaderboardContent>& ranked);

private:
    engine::Tween popTween_;
    float restScale_ = -1;
};
