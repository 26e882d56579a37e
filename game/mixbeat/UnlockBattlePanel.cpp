#include "game/mixbeat/UnlockBattlePanel.h"

#include "game/core/AudioType.h"
#include "game/core/HomeServices.h"

void UnlockBattlePanel::Start() {
    engine::Ref<UnlockBattlePanel> self = this;
    for (auto* b : {btnClose.Get(), btnOK.Get()})
        if (b)
            b->onClick.AddListener([self] {
                homeui::PlaySound(AudioType::CLICK);
                if (UnlockBattlePanel* me = self.Get()) me->Hide();
            });
}

void UnlockBattlePanel::Show() {
    PyloPanel::Show();
    if (engine::Object* n = objNative.Get()) n->SetActive(homeui::NativeAdOn());
}

void UnlockBattlePanel::Hide(bool isDestroy) {
    PyloPanel::Hide(isDestroy);
    if (engine::Object* n = objNative.Get()) n->SetActive(false);
}
