// An entry button of the home screen that can be shown locked: greyed to
// 70 % and deaf to taps until the scene is loaded again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

class ButtonInHome : public engine::Component {
public:
    engine::Ref<engine::Component> effect;  // the button's shine, off while locked
    engine::Ref<engine::Selectable> button;
    engine::Ref<engine::Image> imgFrame;
    engine::Ref<engine::Image> imgIcon;
    engine::Color _blockColor{0.7f, 0.7f, 0.7f, 1.0f};

    void Lock();
};
