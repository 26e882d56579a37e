#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get())
        std::erase_if(old->toggles_, [this](const Ref<Toggle>& r) { return r.Get() == this || !r; });
    group_ = g;
    if (g) {
        g->toggles_.emplace_back(this);
        // Joining a group that already has one on: only one stays on.
        if (isOn_ && g->ActiveToggles().size() > 1) Set(false, false);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    // The last one on in a group that may not be empty stays on.
    if (!on && isOn_ && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1 && notify) return;
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    if (on && g)
        for (Toggle* other : g->ActiveToggles())
            if (other != this) other->Set(false, true);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
