// How a locked catalogue entry is obtained.
#pragma once

enum class UnlockMethod : int {
    Ads = 0,     // watch a rewarded video
    Coin = 1,    // pay the entry's price
    Reward = 2,  // only handed out by the daily and battle rewards; hidden until then
    Battle = 3,  // shown locked with a battle badge, won through battle rewards
};
