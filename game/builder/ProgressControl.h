// The step progress bar of the build screens: one marker per step.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/builder/ProgressContent.h"

class ProgressControl : public engine::Component {
public:
    std::vector<engine::Ref<ProgressContent>> progressContents;  // in the bar's order

    void Init();
    void OnReset();
    // The first marker of that step; nothing when there is none.
    void ActiveStep(::step s, bool isActive);
    void ActiveComleteStep(::step s, bool isActive);

private:
    ProgressContent* Marker(::step s) const;
};
