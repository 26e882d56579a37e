// One day cell of the daily reward calendar: its number, its frame (today
// or normal), its shine while it can be claimed, its tick once claimed, and
// the parts it gives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/step.h"

class DayRewardElement : public engine::Component {
public:
    engine::Ref<engine::Component> shinyEff;
    engine::Ref<engine::Component> shinyEffTweener;
    engine::Ref<engine::Image> imgBgFrame;
    std::string sprBgNormal = "ui/item_frame";
    std::string sprBgToday = "ui/item_frame_selected";
    engine::Ref<engine::Object> objTick;
    engine::Ref<engine::Text> tmpDay;
    std::vector<step> typeReward;
    std::vector<int> idReward;

    void SetUp(int day);
    void SetOnShinyEff(bool isOn);
    // Moves the calendar on one day, restarts the clock and unlocks the parts.
    void GetReward();

    // Whether SetUp last chose the today frame (tools and tests).
    bool isToday() const { return today_; }

private:
    bool today_ = false;
};
