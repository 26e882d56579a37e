// One zone of a reward-multiplier bar: announces its multiplier when
// something enters it and enlarges its label.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

class ItemMoney : public engine::Component, public engine::ITriggerHandler2D {
public:
    float xValue = 1;
    engine::Ref<engine::Object> tfTmpxValue;  // the zone's label
    engine::Ref<engine::Object> goFade;       // hidden when the scene starts

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDestroy() override;

private:
    void ScaleLabel(float to);
};
