// Sends the coin images flying into the banner, one each 0.1 s.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class CoinFly : public engine::Component {
public:
    engine::Ref<engine::RectTransform> targetPoint;  // the banner's coin icon
    engine::Ref<engine::RectTransform> startPoint;   // scene data, not used by the flight
    engine::Prefab coin;                             // scene data, not used by the flight
    std::vector<engine::Ref<engine::RectTransform>> _lstCoin;  // hidden at rest
    int index = -1;  // the coin launched last

    static constexpr float kLaunchGap = 0.1f;

    void FlyCoins();
    void OnDestroy() override;

private:
    void Launch();
};
