#include "game/core/UIManager.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/input/Input.h"
#include "game/core/Find.h"
#include "game/core/PyloPanel.h"

namespace uimanager_detail {

void Init(const ScreenList& screens, ScreenMap& dicScreens, const PopupList& popups, PopupMap& dicPopups) {
    for (const auto& ref : screens) {
        ScreenBase* s = ref.Get();
        if (!s) continue;
        const std::string name = s->GetName();
        auto it = dicScreens.find(name);
        if (it != dicScreens.end() && it->second && it->second.Get() != s) {
            engine::Log::Error("Invalid screen name " + name + " of sceneObject " + s->gameObject()->name);
            continue;
        }
        dicScreens[name] = s;
    }
    // Duplicates too: every screen starts hidden.
    for (const auto& ref : screens)
        if (ScreenBase* s = ref.Get()) s->OnInit();
    for (const auto& ref : popups) {
        PopupBase* p = ref.Get();
        if (!p) continue;
        const std::string name = p->GetName();
        auto it = dicPopups.find(name);
        if (it != dicPopups.end() && it->second) continue;
        dicPopups[name] = p;
    }
    for (const auto& ref : popups)
        if (PopupBase* p = ref.Get()) p->OnInit();
}

bool RouteBack(const ScreenList& screens, const PopupList& popups) {
    for (auto it = popups.rbegin(); it != popups.rend(); ++it)
        if (PopupBase* p = it->Get())
            if (p->OnBack()) return true;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (ScreenBase* s = it->Get())
            if (s->OnBack()) return true;
    return false;
}

ScreenBase* Find(const ScreenMap& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.Get();
}

PopupBase* Find(const PopupMap& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.Get();
}

void ResetAll(const ScreenList& screens) {
    for (const auto& ref : screens)
        if (ScreenBase* s = ref.Get()) s->OnReset();
}

void ReleaseAll(const ScreenList& screens) {
    for (const auto& ref : screens)
        if (ScreenBase* s = ref.Get()) s->OnRelease();
}

}  // namespace uimanager_detail

void UIManager::OnInit() { uimanager_detail::Init(arrScreens, dicScreens, arrPopups, dicPopups); }

void UIManager::Start() {
    OnInit();
    if (ScreenBase* s = targetShowScreen.Get()) s->OnShow();
}

void UIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) uimanager_detail::RouteBack(arrScreens, arrPopups);
}

ScreenBase* UIManager::GetScreenByName(const std::string& name) const {
    return uimanager_detail::Find(dicScreens, name);
}

PopupBase* UIManager::GetPopupByName(const std::string& name) const {
    return uimanager_detail::Find(dicPopups, name);
}

void UIManager::ResetAllScreen() { uimanager_detail::ResetAll(arrScreens); }
void UIManager::OnRelease() { uimanager_detail::ReleaseAll(arrScreens); }

void UIManager::LogInvalidScreen(const std::string& name) { engine::Log::Error("Invalid screen " + name); }

bool UIManager::IsShowingByName(const std::string& cls, bool popup) {
    // Never creates a manager: a scene without one shows nothing.
    if (UIManager* m = Find<UIManager>()) {
        if (!popup) {
            if (ScreenBase* s = m->GetScreenByName(cls)) return s->isShowing;
        } else if (PopupBase* p = m->GetPopupByName(cls)) {
            return p->IsVisible();
        }
    }
    if (!popup) return false;
    for (const auto& ref : Pylo::Runtime::PyloPanel::_panelUIs) {
        Pylo::Runtime::PyloPanel* p = ref.Get();
        if (!p || !p->IsShowing() || !p->gameObject()->activeInHierarchy()) continue;
        const std::string name = game::DemangledName(typeid(*p));
        if (name == cls || game::ShortTypeName(name) == cls) return true;
    }
    return false;
}
