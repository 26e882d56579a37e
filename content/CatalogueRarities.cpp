/*
 * Makes part rarities come from the catalogues. The set is looked up afresh on each call, so the
 * hook may be installed before anything is loaded; until then every part has rarity 1.
 */
#include "content/CatalogueRarities.h"

#include "content/art/Art.h"
#include "game/data/CatalogueLoader.h"

namespace content {

void UseCatalogueRarities() {
    SetRarityOf([](art::PartKind kind, int index) {
        const CatalogueSet* cat = CatalogueLoader::Loaded();
        if (!cat || index < 0) return 1;
        // Generic, so one bounds check serves all six lists: with 5 entries, index 4 is read and
        // index 5 gives 1.
        auto pick = [index](const auto& contents) {
            return index < static_cast<int>(contents.size()) ? contents[index].rarity : 1;
        };
        switch (kind) {
            case art::PartKind::Head: return cat->head ? pick(cat->head->contents) : 1;
            case art::PartKind::Eyes: return cat->eyes ? pick(cat->eyes->contents) : 1;
            case art::PartKind::Mouth: return cat->mouth ? pick(cat->mouth->contents) : 1;
            case art::PartKind::Acc: return cat->acc ? pick(cat->acc->contents) : 1;
            case art::PartKind::Body: return cat->body ? pick(cat->body->contents) : 1;
            case art::PartKind::Dance: return cat->dance ? pick(cat->dance->contents) : 1;
        }
        return 1;
    });
}

}  // namespace content
