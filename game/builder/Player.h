// Level hooks kept for the shared popups; the build scenes use no levels.
#pragma once

#include "engine/core/Component.h"

class Player : public engine::Component {
public:
    void OnLoadLevel() {}
    void StartLevel() {}
};
