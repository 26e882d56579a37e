// Fields every part and dance entry shares.
#pragma once

#include "engine/serial/SpriteRef.h"
#include "game/data/UnlockMethod.h"

struct BaseCharacterContent {
    UnlockMethod method = UnlockMethod::Ads;
    float coin = 0;          // price when method is Coin
    bool isUnlock = false;   // unlocked from the first start
    engine::SpriteRef spriteIcon;  // shown in the picker
    engine::SpriteRef spriteItem;  // put on the monster (empty for the empty choice)
    int rarity = 1;
};
