/*
 * Ranks the player's worth among the rivals and draws the result as up to ten rows plus the
 * player's own row. UpdateLeaderboard does the whole redraw and runs at init, at each showing and
 * whenever the map screen's placed count is set. Map input is switched off on showing and back on
 * at hiding.
 */
#include "game/home/PopupLeaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Find.h"
#include "game/core/PanelPop.h"
#include "game/data/DataManager.h"
#include "game/home/InputManager.h"

std::vector<LeaderboardContent> PopupLeaderboard::Ranked(const std::vector<LeaderboardContent>& rivals, float mine) {
    std::vector<LeaderboardContent> all = rivals;
    // A NaN would break the ordering the sort relies on, so a worth that is not finite counts as
    // 0. Being appended last, the player lands after rivals of equal value because the sort is
    // stable.
    all.push_back({kYou, std::isfinite(mine) ? mine : 0});
    std::stable_sort(all.begin(), all.end(),
                     [](const LeaderboardContent& a, const LeaderboardContent& b) { return a.value > b.value; });
    return all;
}

int PopupLeaderboard::OwnRank(const std::vector<LeaderboardContent>& ranked) {
    auto it = std::find_if(ranked.begin(), ranked.end(), [](const LeaderboardContent& c) { return c.userName == kYou; });
    if (it == ranked.end()) return 998;
    const int index = static_cast<int>(it - ranked.begin());
    if (index < kRows) return index;
    const float first = ranked.front().value;
    // A leader worth nothing leaves no scale to measure the gap on.
    if (!(first > 0)) return 998;
    // Below the top ten the rank is an estimate from the gap to the leader, not the real position:
    // with the leader at 1000 and the player at 250, (1 - 0.25) * 998 is 748.5, cut to 748. A
    // worth of 0 gives 998.
    return static_cast<int>((1 - it->value / first) * 998);
}

void PopupLeaderboard::OnInit() {
    PopupBase::OnInit();
    UpdateLeaderboard();
}

void PopupLeaderboard::OnShow() {
    if (InputManager* in = Find<InputManager>()) in->SetActive(false);
    UpdateLeaderboard();
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

void PopupLeaderboard::OnHide() {
    // Read before the base hides the popup; a hide while it is not showing must not switch map
    // input on.
    const bool wasShowing = IsVisible();
    PopupBase::OnHide();
    if (wasShowing)
        if (InputManager* in = Find<InputManager>()) in->SetActive(true);
}

void PopupLeaderboard::UpdateLeaderboard() {
    engine::RectTransform* content = tfContent.Get();
    if (content) {
        std::vector<engine::Object*> old;
        for (const auto& c : content->gameObject()->children()) old.push_back(c.get());
        for (engine::Object* c : old) engine::DestroyImmediate(c);
    }
    const DataManager* dm = Find<DataManager>();
    const LeaderBoardAsset* asset = dm ? dm->GetAsset<LeaderBoardAsset>() : nullptr;
    static const std::vector<LeaderboardContent> kNone;
    const float mine = playerWorth ? playerWorth() : 0;
    // Without the asset the player is the only entry and gets rank 0.
    const std::vector<LeaderboardContent> ranked = Ranked(asset ? asset->contents : kNone, mine);
    if (content && itemLeaderboard) {
        const int rows = std::min<int>(kRows, static_cast<int>(ranked.size()));
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::Instantiate<ItemLeaderboard>(itemLeaderboard, content->gameObject());
            if (row) row->SetValue(i, ranked[static_cast<size_t>(i)].userName, ranked[static_cast<size_t>(i)].value, false);
        }
    }
    // A player in the top ten appears both among the rows above and here.
    if (ItemLeaderboard* own = yourRank.Get()) own->SetValue(OwnRank(ranked), kYou, std::isfinite(mine) ? mine : 0, true);
}
