// An on/off switch: a click flips it, `graphic` (the check mark) shows while
// on. Toggles sharing a ToggleGroup keep at most one on.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Listeners hear real changes only.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);
    ToggleGroup* group() const { return group_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override { UpdateGraphic(); }
    void OnDestroy() override { onValueChanged.RemoveAllListeners(); }

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
