/*
 * Prices a monster by looking up each chosen part in its catalogue and summing a rarity share and
 * a price share, rounded once at the end. A null catalogue store gives 0.
 */
#include "game/data/MonsterMoney.h"

#include <algorithm>
#include <cmath>

#include "game/data/BodyAsset.h"
#include "game/data/DanceAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"

namespace {
// Null covers a missing catalogue as well as an index out of range, so the caller needs a single
// test.
template <class Asset>
const BaseCharacterContent* Entry(const Asset* a, int index) {
    if (!a || index < 0 || static_cast<size_t>(index) >= a->contents.size()) return nullptr;
    return &a->contents[static_cast<size_t>(index)];
}
}  // namespace

float MonsterMoney::Of(const CharacterData& monster, const DataManager* dm) {
    if (!dm) return 0;
    float sum = 0;
    for (const PartData& p : monster.datas) {
        if (p.index == PartData::kNone) continue;
        const BaseCharacterContent* e = nullptr;
        switch (p.part) {
            case step::head: e = Entry(dm->GetAsset<HeadAsset>(), p.index); break;
            case step::body: e = Entry(dm->GetAsset<BodyAsset>(), p.index); break;
            case step::dance: e = Entry(dm->GetAsset<DanceAsset>(), p.index); break;
            default: e = Entry(dm->GetItemAsset(p.part), p.index); break;
        }
        if (!e) continue;
        // A negative or non-finite price counts as 0. Rarity 3 with a coin price of 100 adds 40 *
        // 3 + 0.2 * 100 = 140.
        const float price = e->method == UnlockMethod::Coin && std::isfinite(e->coin) ? std::max(0.0f, e->coin) : 0;
        sum += kPerRarity * static_cast<float>(std::clamp(e->rarity, 1, 5)) + kPriceShare * price;
    }
    return std::round(sum);
}
