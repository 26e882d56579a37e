/*
 * Forwards both authoring commands to the helpers that the head catalogue uses too.
 */
#include "game/data/ItemAsset.h"

#include "game/data/CatalogueAuthoring.h"

void ItemAsset::UpdateSprite() { catalogue_authoring::AppendSprites(contents, AddingSprites); }

void ItemAsset::RandomList(engine::Random& rng) { catalogue_authoring::RandomizeFrom(contents, FirstIndex, rng); }
