/*
 * Forwards a toggle's changes to a tab page; OnInit subscribes and OnDestroy unsubscribes, using
 * the remembered toggle and listener id.
 */
#include "game/core/TabToggle.h"

void TabToggle::OnInit() {
    engine::Toggle* t = togTab.Get();
    if (!t) return;
    // Goes through the toggle subscribed last time, not togTab, which may have been reassigned
    // since; the id belongs to that toggle's list.
    if (engine::Toggle* old = subscribed_.Get()) old->onValueChanged.RemoveListener(listenerId_);
    // The toggle may outlive this component: reach it through a handle.
    engine::Ref<TabToggle> self(this);
    listenerId_ = t->onValueChanged.AddListener([self](bool isOn) {
        TabToggle* me = self.Get();
        if (!me) return;
        if (isOn) me->OnShowToggleTab();
        else me->OnHideToggleTab();
    });
    subscribed_ = t;
}

void TabToggle::OnShowToggleTab() {
    if (TabBase* t = tab.Get()) t->OnShowTab();
}

void TabToggle::OnHideToggleTab() {
    if (TabBase* t = tab.Get()) t->OnHideTab();
}

void TabToggle::SetToggle(bool isOn) {
    if (engine::Toggle* t = togTab.Get()) t->SetIsOn(isOn);
}

void TabToggle::OnDestroy() {
    if (engine::Toggle* old = subscribed_.Get()) old->onValueChanged.RemoveListener(listenerId_);
    subscribed_.Reset();
}
