/*
 * Looks up a template by a linear search in which the first matching entry wins, and names pool
 * types for the log.
 */
#include "game/core/PoolAsset.h"

#include "engine/core/Log.h"

const char* PoolTypeName(PoolType t) {
    switch (t) {
        case PoolType::Piece: return "Piece";
        case PoolType::Block: return "Block";
        case PoolType::MoneyBlock: return "MoneyBlock";
        case PoolType::GoldCollect: return "GoldCollect";
        case PoolType::FireWork: return "FireWork";
        case PoolType::CutWoodFx: return "CutWoodFx";
        case PoolType::SortWoodFx: return "SortWoodFx";
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

engine::Prefab PoolAsset::GetPoolElement(PoolType poolType) const {
    for (auto& d : poolDataList)
        if (d.poolType == poolType) return d.proto;
    engine::Log::Error(std::string("[error]Missing proto of pool type ") + PoolTypeName(poolType));
    // The empty template tests false, so PoolManager's Spawn refuses it and returns null.
    return {};
}
