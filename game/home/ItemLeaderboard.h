// One row of the leaderboard: rank (a medal for the first three), name and
// worth on a panel coloured by the place.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PoolElement.h"

class ItemLeaderboard : public PoolElement {
public:
    std::string spriteCrown, sprite2nd, sprite3rd;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> tmpRank, tmpName, tmpValue;
    engine::Ref<engine::Image> imgPanel;
    engine::Color firstColor, secondColor, thirdColor, defaultColor, mineColor;

    // `rank` counts from 0.
    void SetValue(int rank, const std::string& name, float value, bool isMine);
};
