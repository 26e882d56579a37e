// Level templates by level number, wrapping after the last one. Not held by
// the save store.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"

class LevelAsset {
public:
    std::vector<engine::Prefab> levelsList;

    // Level numbers start at 1; level count+1 is the first again. Numbers
    // below 1 wrap the same way instead of indexing before the list.
    engine::Prefab GetLevel(int levelIndex) const {
        const int n = static_cast<int>(levelsList.size());
        if (n == 0) return {};
        int i = (levelIndex - 1) % n;
        if (i < 0) i += n;
        return levelsList[i];
    }
};
