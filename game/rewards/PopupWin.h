// The level-won popup of the build flow: next goes back to the start screen.
#pragma once

#include "game/core/PopupBase.h"

class PopupWin : public PopupBase {
public:
    void OnBtnNextClick();
};
