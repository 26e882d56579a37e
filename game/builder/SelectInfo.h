// Argument of EventID::TutorialSelect: whether the party map shows its
// selection hint, and on which model.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

struct SelectInfo {
    bool isActive = false;
    engine::Ref<engine::Object> pos;  // the model pointed at; empty to close the hint
};
