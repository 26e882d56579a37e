// What a newly finished monster is worth, the money it carries to the party
// map and its leaderboard. Worked out once, at the monster's win; a stored
// monster keeps the value it holds.
#pragma once

#include "game/data/CharacterData.h"

class DataManager;

class MonsterMoney {
public:
    // Every chosen part and the dance add 40 x its catalogue rarity (1..5)
    // plus a fifth of its coin price (parts unlocked by ads, rewards or
    // battles have no coin price); empty choices and entries the catalogues
    // lack add nothing. The sum is a whole number: a plain monster of six
    // rarity-1 parts is worth 240, one of the rarest parts about 1200,
    // on the scale of the leaderboard's rivals (240 .. 9800 for a party).
    static float Of(const CharacterData& monster, const DataManager* catalogues);

    static constexpr float kPerRarity = 40;
    static constexpr float kPriceShare = 0.2f;
};
