// Starts the social SDK and tells it the app was activated; while the SDK
// covers the game, the game clock stands still.
#pragma once

#include "engine/core/Component.h"

class FacebookMgr : public engine::Component {
public:
    void Awake() override;

private:
    void InitCallback();
    void OnHideUnity(bool isGameShown);
};
