// The body part: a skin of the body skeleton and of the hand skeleton.
#pragma once

#include "game/builder/PartBase.h"
#include "game/core/SpineAnim.h"
#include "game/data/BodyAsset.h"

class Body : public PartBase {
public:
    Body() { part = step::body; }
    BodyAsset* bodyAsset = nullptr;
    engine::Ref<Pylo::Runtime::SpineAnim> spineBody;
    engine::Ref<Pylo::Runtime::SpineAnim> spineHand;

    void Init() override;
    void GenItem(int index) override;
};
