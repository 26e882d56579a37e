// The authoring commands of the part catalogues, shared by the head and item
// catalogues. Not used by the running game; kept so content can be rebuilt.
#pragma once

#include <vector>

#include "engine/core/Random.h"

#include "engine/serial/SpriteRef.h"
#include "game/data/BaseCharacterContent.h"

namespace catalogue_authoring {

// "Update sprite": one new locked Ads entry of rarity 1 per added sprite.
template <class Entry>
void AppendSprites(std::vector<Entry>& contents, const std::vector<engine::SpriteRef>& sprites) {
    for (const auto& s : sprites) {
        Entry e{};
        e.rarity = 1;
        e.spriteIcon = s;
        e.spriteItem = s;
        e.isUnlock = false;
        e.method = UnlockMethod::Ads;
        contents.push_back(e);
    }
}

// "Random List": from firstIndex on, each entry becomes open, Ads-locked or
// Coin-locked with a whole price in [50, 150).
template <class Entry>
void RandomizeFrom(std::vector<Entry>& contents, int firstIndex, engine::Random& rng) {
    for (size_t i = firstIndex < 0 ? 0 : static_cast<size_t>(firstIndex); i < contents.size(); ++i) {
        auto& e = contents[i];
        switch (rng.Index(3)) {
            case 0: e.isUnlock = true; break;
            case 1:
                e.isUnlock = false;
                e.method = UnlockMethod::Ads;
                break;
            default:
                e.isUnlock = false;
                e.method = UnlockMethod::Coin;
                e.coin = static_cast<float>(50 + rng.Index(100));
        }
    }
}

}  // namespace catalogue_authoring
