// Base of every catalogue the save store hands out by type.
#pragma once

class GameAsset {
public:
    virtual ~GameAsset() = default;
};
