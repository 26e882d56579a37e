// The coin balance label of the screens: shows the balance, counts it up or
// down with a pulse when coins are earned or spent, and is where the picker
// and the battle rewards change the balance.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class BannerCoin : public engine::Component {
public:
    engine::Ref<engine::Text> tmpCoin;
    std::function<float(float)> curve;  // ease of the pulse; linear when unset
    float coin = 0;                     // the balance last read

    // Shows the balance now (whole number).
    void ForceUpdate();
    // Counts value coins onto the label over 1 s with a pulse, and applies
    // them to the saved balance at once.
    void UpdateCoin(float value);
    // Shows valueFirst, and 1 s (real time) later counts to valueLast in 0.7 s
    // while the banner bumps. The balance is not touched.
    void UpdateCoinH(int valueFirst, int valueLast);
    void UpdateCoinH(int valueFirst);

    // "0" pattern: rounded to a whole number, no separators.
    static std::string FormatCoin(float value);

    void OnDestroy() override;

private:
    engine::Routine CountRoutine(float value, float duration);
    engine::RoutineHandle count_;
};
