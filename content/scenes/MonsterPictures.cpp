/*
 * Turns a monster's saved part choices into picture names by looking up their indexes in the
 * store's catalogue for that part. The names are appended to the caller's list, which is neither
 * cleared nor checked for duplicates.
 */
#include "content/scenes/MonsterPictures.h"

#include "content/art/ArtNames.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"

namespace content {

void AddMonsterPictures(const CharacterData& monster, const DataManager* store, std::vector<std::string>& out) {
    if (!store) return;
    for (const PartData& p : monster.datas) {
        // A negative index has to go before the cast: as size_t, -1 would become a huge number.
        if (p.index < 0) continue;
        const auto i = static_cast<size_t>(p.index);
        switch (p.part) {
            case step::head:
                if (const HeadAsset* heads = store->GetAsset<HeadAsset>(); heads && i < heads->contents.size())
                    out.push_back(art::PartName(art::PartKind::Head, heads->contents[i].idHead));
                break;
            case step::body:
                if (const BodyAsset* bodies = store->GetAsset<BodyAsset>(); bodies && i < bodies->contents.size())
                    for (const art::BodyPart& b : art::kBodyParts)
                        out.push_back(art::BodyPartName(bodies->contents[i].idBody, b.suffix));
                break;
            case step::eyes:
            case step::mouth:
            case step::acc:
                // Eyes, mouth and accessory share one item type, so the part value picks the
                // catalogue; an entry without a sprite name adds nothing.
                if (const ItemAsset* items = store->GetItemAsset(p.part); items && i < items->contents.size())
                    if (const std::string& name = items->contents[i].spriteItem.name; !name.empty()) out.push_back(name);
                break;
            default:
                break;
        }
    }
}

}  // namespace content
