// The start screen of a build level: its play button starts the level.
#pragma once

#include "game/core/ScreenBase.h"

class ScreenHome : public ScreenBase {
public:
    void OnBtnPlayClick();
};
