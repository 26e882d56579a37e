// The dance catalogue: per dance its sound loops and animation names.
#pragma once

#include <string>
#include <vector>

#include "game/data/BaseCharacterContent.h"
#include "game/data/GameAsset.h"
#include "game/data/step.h"

struct DanceContent : BaseCharacterContent {
    std::vector<std::string> sounds;  // audio clip names
    std::vector<std::string> anims;   // skeleton animation names
    bool isSpecialLoop = false;
    float timeExitLoop = 0;  // seconds
};

class DanceAsset : public GameAsset {
public:
    step itemType = step::dance;
    std::vector<DanceContent> contents;
};
