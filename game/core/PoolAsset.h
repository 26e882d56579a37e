// Authored table of pool templates by pool type.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "game/core/PoolType.h"

struct PoolData {
    PoolType poolType = PoolType::Piece;
    engine::Prefab proto;
};

class PoolAsset {
public:
    std::vector<PoolData> poolDataList;
    // The template of the first entry of that type; logs and returns an
    // empty one when there is none.
    engine::Prefab GetPoolElement(PoolType poolType) const;
};
