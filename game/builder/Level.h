// A level made from a level template (pooled). The build scenes use none.
#pragma once

#include "game/core/PoolElement.h"

class Level : public PoolElement {
public:
    void OnInit() {}
    void Clear() {}
};
