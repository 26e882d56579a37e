/*
 * Lookups by catalogue position for the head pictures and prices, plus the authoring commands that
 * fill and check the list.
 */
#include "game/data/HeadAsset.h"

#include <charconv>

#include "game/data/CatalogueAuthoring.h"

// The pointer leads into contents, so it must not be kept across anything that grows or reorders
// the list.
const engine::SpriteRef* HeadAsset::GetHead(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= contents.size()) return nullptr;
    return &contents[index].headTexture;
}

float HeadAsset::GetCoinValue(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= contents.size()) return 0;
    return contents[index].coin;
}

void HeadAsset::UpdateSprite() { catalogue_authoring::AppendSprites(contents, AddingSprites); }

void HeadAsset::RandomList(engine::Random& rng) { catalogue_authoring::RandomizeFrom(contents, FirstIndex, rng); }

bool HeadAsset::ValidateHeads(std::string* error) {
    for (size_t i = 0; i < contents.size(); ++i) {
        const std::string& name = contents[i].spriteItem.name;
        const size_t slash = name.rfind('/');
        const char* first = name.data() + (slash == std::string::npos ? 0 : slash + 1);
        const char* last = name.data() + name.size();
        int id = 0;
        auto [p, ec] = std::from_chars(first, last, id);
        // The whole tail must be digits that fit an int: "head/12" parses from position 5 and
        // gives 12, while "head/12b" stops early and is refused. Entries before the refused one
        // keep their new idHead.
        if (ec != std::errc() || p != last || first == last) {
            if (error) *error = "head " + std::to_string(i) + ": picture name \"" + name + "\" is not a number";
            return false;
        }
        contents[i].idHead = id;
    }
    return true;
}
