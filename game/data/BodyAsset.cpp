/*
 * Finds a body's template by catalogue index and randomizes unlock data from FirstIndex onward,
 * leaving earlier entries alone.
 */
#include "game/data/BodyAsset.h"

#include "game/data/CatalogueAuthoring.h"

engine::Prefab BodyAsset::GetGoBody(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= contents.size()) return {};
    return engine::Prefabs::Find(contents[index].go);
}

void BodyAsset::RandomList(engine::Random& rng) { catalogue_authoring::RandomizeFrom(contents, FirstIndex, rng); }
