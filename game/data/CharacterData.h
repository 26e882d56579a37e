// The monster record: its chosen parts and the rarity of each part slot.
#pragma once

#include <array>
#include <vector>

#include "game/data/PartData.h"

struct CharacterData {
    std::vector<PartData> datas;  // head, eyes, mouth, acc, body, dance as built
    // Rarity of head, eyes, mouth, accessory and body, refreshed by
    // GetRarity(). Records saved before the field existed read as all 1s.
    std::array<int, 5> rarityParts{1, 1, 1, 1, 1};

    // The monster's rarity from its parts' catalogue rarities: 1 when they
    // sum to 5 or less, else the sum divided by 5. Empty choices (999) keep
    // their slot and add nothing.
    int GetRarity();

    // The part of a kind, or null.
    const PartData* Find(step kind) const {
        for (const auto& p : datas)
            if (p.part == kind) return &p;
        return nullptr;
    }

    template <class V>
    void Fields(V& v) {
        v("datas", datas);
        v("rarityParts", rarityParts);
    }
};
