// The level-lost popup of the build flow: replay or back to the start screen.
#pragma once

#include "game/core/PopupBase.h"

class PopupLose : public PopupBase {
public:
    void OnBtnReplayClick();
    void OnBtnHomeClick();
};
