/*
 * Wires the OK button to a click sound and to hiding the panel, which is looked up through a Ref
 * at each click.
 */
#include "game/mixbeat/PanelMess7Monster.h"

#include "game/core/AudioType.h"
#include "game/core/HomeServices.h"

void PanelMess7Monster::Start() {
    engine::Ref<PanelMess7Monster> self = this;
    if (Pylo::Runtime::PyloButton* b = _btnOk.Get())
        b->onClick.AddListener([self] {
            homeui::PlaySound(AudioType::CLICK);
            if (PanelMess7Monster* me = self.Get()) me->Hide();
        });
}
