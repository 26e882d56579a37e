// One marker of the build progress bar: lit while its step runs, ticked once
// the step is done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/step.h"

class ProgressContent : public engine::Component {
public:
    ::step step = ::step::head;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Object> goPopup;     // shown while the step runs
    engine::Ref<engine::Object> goComplete;  // tick once the step is done

    void ActiveStep(bool isActive);
    void SetCompleteStep(bool isActive);
    void OnReset();
};
