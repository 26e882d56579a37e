/*
 * Starts the screen registry, polls Escape each frame to route back, and answers by name whether a
 * screen or popup is showing.
 */
#include "game/core/UIManager.h"

#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/ui/input/Input.h"
#include "game/core/Find.h"
#include "game/core/PyloPanel.h"

void UIManager::Start() {
    // Registration comes first because it leaves the screens hidden; the start screen is shown
    // after it.
    OnInit();
    if (ScreenBase* s = targetShowScreen.Get()) s->OnShow();
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RouteBack();
}

bool UIManager::IsShowingByName(const std::string& cls, bool popup) {
    // Never creates a manager: a scene without one shows nothing.
    if (UIManager* m = Find<UIManager>()) {
        if (!popup) {
            if (ScreenBase* s = m->GetScreenByName(cls)) return s->isShowing;
        } else if (PopupBase* p = m->GetPopupByName(cls)) {
            // A registered popup's answer is final; the panel scan below is for unregistered
            // names.
            return p->IsVisible();
        }
    }
    if (!popup) return false;
    for (const auto& ref : Pylo::Runtime::PyloPanel::_panelUIs) {
        Pylo::Runtime::PyloPanel* p = ref.Get();
        if (!p || !p->IsShowing() || !p->gameObject()->activeInHierarchy()) continue;
        // typeid on the object gives its runtime class, so a derived panel matches by its own
        // name.
        const std::string name = game::DemangledName(typeid(*p));
        if (name == cls || game::ShortTypeName(name) == cls) return true;
    }
    return false;
}
