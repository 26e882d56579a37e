// The rating sheet as a popup of the screen manager: while it shows, the
// banner ad is down and the sheet slides in.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/PopupBase.h"
#include "game/services/RateManager.h"

class RateUs : public PopupBase {
public:
    engine::Ref<Vexo::Rate::RateManager> ratemanager;

    void OnShow() override;
};
