// A tab page inside a screen, shown and hidden through its canvas group.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class TabBase : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> groupTab;

    virtual void OnShowTab();
    virtual void OnHideTab();
};
