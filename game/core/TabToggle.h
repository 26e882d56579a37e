// Ties an on/off toggle to a tab page: on shows the tab, off hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/core/TabBase.h"

class TabToggle : public engine::Component {
public:
    engine::Ref<engine::Toggle> togTab;
    engine::Ref<TabBase> tab;

    // Subscribes to the toggle's changes (again-safe: one subscription).
    virtual void OnInit();
    virtual void OnShowToggleTab();
    virtual void OnHideToggleTab();
    virtual void SetTab(TabBase* newTab) { tab = newTab; }
    // Sets the toggle; a real change shows or hides the tab.
    virtual void SetToggle(bool isOn);

    void OnDestroy() override;

private:
    engine::Ref<engine::Toggle> subscribed_;
    int listenerId_ = 0;
};
