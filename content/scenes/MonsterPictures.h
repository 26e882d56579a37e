// The pictures a built monster wears, by name, for making them ahead of the
// scene that shows it.
#pragma once

#include <string>
#include <vector>

#include "game/data/CharacterData.h"

class DataManager;

namespace content {

// Appends the part pictures of `monster` (head, face items, the five body
// pieces) as the catalogues of `store` name them; nothing without a store.
void AddMonsterPictures(const CharacterData& monster, const DataManager* store, std::vector<std::string>& out);

}  // namespace content
