/*
 * Keys for the pool template table; a new value also needs a case in PoolTypeName, or it is logged
 * as "Unknown".
 */
#pragma once

enum class PoolType : int {
    Piece = 0,
    Block = 50,
    MoneyBlock = 51,
    GoldCollect = 100,
    FireWork = 101,
    CutWoodFx = 102,
    SortWoodFx = 103,
};

const char* PoolTypeName(PoolType t);
