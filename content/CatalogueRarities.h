// Rarer parts get a flourish in their pictures: the pictures take each part's
// rarity from the loaded catalogues (the game and the baking step alike).
#pragma once

namespace content {

void UseCatalogueRarities();

}  // namespace content
