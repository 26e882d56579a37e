// One reward on the battle's track: locked until the win count reaches its
// level, then claimable once (free, or after a rewarded video), then ticked.
// Coins fly into the track's banner; a part comes in a box to open.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/PyloButton.h"
#include "game/rewards/CoinFly.h"

class RewardBattleElement : public engine::Component {
public:
    int level = 0;  // the win count that unlocks it
    engine::Ref<Pylo::Runtime::PyloButton> btnClaim;
    std::string sprBox;  // its box picture
    engine::Ref<engine::Object> objLock, objTick;
    engine::Ref<CoinFly> coinfly;
    bool isNeedAds = false;
    int typeReward = 0;  // build step: 0 head .. 4 body
    int rarity = 0;      // 0..5, only shown
    int id = 0;          // the part's catalogue index
    int coin = 0;        // above 0: the reward is coins

    void Start() override;
    void SetUp(bool isLock);
    // Pays the reward once: a second call (a double tap, a late ad
    // callback) finds it claimed and does nothing.
    void GetReward();
    bool IsClaimed() const;

private:
    void OnClaim();

    // This element's video was asked for and its reward not yet paid or
    // dropped: the network may report the reward up to a second after the
    // ad closes, and the box comes only then, over this very button.
    bool _videoOut = false;
};
