/*
 * Ties the ad object to the panel's own show and hide, and gives both buttons one behaviour: click
 * sound, then close.
 */
#include "game/mixbeat/UnlockBattlePanel.h"

#include "game/core/AudioType.h"
#include "game/core/HomeServices.h"

void UnlockBattlePanel::Start() {
    engine::Ref<UnlockBattlePanel> self = this;
    for (auto* b : {btnClose.Get(), btnOK.Get()})
        if (b)
            b->onClick.AddListener([self] {
                // Played outside the check, so a tap is heard even when the panel is already gone.
                homeui::PlaySound(AudioType::CLICK);
                if (UnlockBattlePanel* me = self.Get()) me->Hide();
            });
}

void UnlockBattlePanel::Show() {
    PyloPanel::Show();
    // Unlike the home panels, this one carries its ad whatever the remote switch says.
    if (engine::Object* n = objNative.Get()) n->SetActive(true);
}

void UnlockBattlePanel::Hide(bool isDestroy) {
    PyloPanel::Hide(isDestroy);
    if (engine::Object* n = objNative.Get()) n->SetActive(false);
}
