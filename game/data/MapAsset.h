// The party map areas with their prices.
#pragma once

#include <vector>

#include "game/data/GameAsset.h"
#include "game/data/map.h"

struct MapContent {
    bool isUnlock = false;  // open from the first start
    map mapDir = map::center;
    float unlockCost = 0;
};

class MapAsset : public GameAsset {
public:
    std::vector<MapContent> contents;
    // Cost of the first entry for `dir`; 0 when there is none.
    float GetCostMap(map dir) const {
        for (const auto& c : contents)
            if (c.mapDir == dir) return c.unlockCost;
        return 0;
    }
};
