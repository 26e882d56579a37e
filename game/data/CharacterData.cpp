/*
 * Looks up the chosen parts of a monster in the content catalogues and turns them into rarities.
 * GetRarity walks the parts and Entry does the bounds-checked lookup. The result goes both into
 * rarityParts and into the returned number.
 */
#include "game/data/CharacterData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"

namespace {
template <class Asset>
const BaseCharacterContent* Entry(const Asset* asset, int index) {
    if (!asset || index < 0 || static_cast<size_t>(index) >= asset->contents.size()) return nullptr;
    return &asset->contents[index];
}
}  // namespace

int CharacterData::GetRarity() {
    DataManager* dm = DataManager::Instance();
    int sum = 0;
    for (const auto& p : datas) {
        const int slot = static_cast<int>(p.part);
        // A part skipped here or below leaves its slot in rarityParts at the earlier value.
        if (slot < 0 || slot > 4 || p.index == PartData::kNone) continue;
        const BaseCharacterContent* e = nullptr;
        if (dm) {
            switch (p.part) {
                case step::head: e = Entry(dm->GetAsset<HeadAsset>(), p.index); break;
                case step::body: e = Entry(dm->GetAsset<BodyAsset>(), p.index); break;
                default: e = Entry(dm->GetItemAsset(p.part), p.index); break;
            }
        }
        if (!e) {
            // A stored monster that names a part the content lacks: count
            // nothing for it rather than read past a catalogue.
            engine::Log::Error(fmt::format("GetRarity: no catalogue entry {} for part kind {}", p.index, slot));
            continue;
        }
        rarityParts[slot] = e->rarity;
        sum += e->rarity;
    }
    // Integer division rounds down: rarities 3, 2, 4, 1 and 2 sum to 12 and give 2, while a sum of
    // 9 still gives 1.
    return sum <= 5 ? 1 : sum / 5;
}
