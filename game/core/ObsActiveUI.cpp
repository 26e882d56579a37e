/*
 * Toggles the target object from a posted flag, keeping the registered callback so that OnDestroy
 * can take the same one off the dispatcher.
 */
#include "game/core/ObsActiveUI.h"

#include <any>

void ObsActiveUI::Start() {
    // The callback holds a Ref instead of `this`, so a post arriving after the component is gone
    // does nothing.
    engine::Ref<ObsActiveUI> self = this;
    onActiveUI_ = MakeEventCallback([self](const std::any& arg) {
        ObsActiveUI* me = self.Get();
        if (!me) return;
        // The pointer form of any_cast gives null for a payload that is not a bool, so such a post
        // is ignored.
        const bool* hide = std::any_cast<bool>(&arg);
        if (!hide) return;
        if (auto* o = me->go.Get()) o->SetActive(!*hide);
    });
    EventDispatcher::Instance()->RegisterListener(EventID::ActiveUI, onActiveUI_);
}

void ObsActiveUI::OnDestroy() {
    if (onActiveUI_ && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::ActiveUI, onActiveUI_);
}
