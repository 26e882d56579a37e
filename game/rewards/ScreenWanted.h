// A small screen with a random name and a money text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/ScreenBase.h"

class ScreenWanted : public ScreenBase {
public:
    engine::Ref<engine::Text> tmpMoney, tmpName;
    std::vector<std::string> names;
    bool isSet = false;

    void OnShow() override;
    void OnReset() override;
    void SetMoney(const std::string& money);
};
