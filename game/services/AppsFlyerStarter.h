// Starts the attribution SDK with the dev key and app id of the service
// settings; the game's code only sends events through it afterwards.
#pragma once

#include "engine/core/Component.h"

class AppsFlyerStarter : public engine::Component {
public:
    void Awake() override;
};
