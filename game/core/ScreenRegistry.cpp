/*
 * Builds the name lookup for screens and popups, then hides them all, and passes back, reset and
 * release calls on to them. OnInit has to run before lookups by name can find anything. The lists
 * remain the full record, duplicates included, while the maps hold one entry per class name.
 */
#include "game/core/ScreenRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

void ScreenRegistry::OnInit() {
    for (const auto& ref : arrScreens) {
        ScreenBase* s = ref.Get();
        if (!s) continue;
        const std::string name = s->GetName();
        auto it = dicScreens.find(name);
        // The first live screen keeps a name and a second one is only logged; an entry whose
        // screen was destroyed is replaced.
        if (it != dicScreens.end() && it->second && it->second.Get() != s) {
            engine::Log::Error("Invalid screen name " + name + " of sceneObject " + s->gameObject()->name);
            continue;
        }
        dicScreens[name] = s;
    }
    // Duplicates too: every screen starts hidden.
    for (const auto& ref : arrScreens)
        if (ScreenBase* s = ref.Get()) s->OnInit();
    // Popups are registered after the screens' OnInit has run, so on the first pass a screen's
    // OnInit can look up other screens but not popups.
    for (const auto& ref : arrPopups) {
        PopupBase* p = ref.Get();
        if (!p) continue;
        const std::string name = p->GetName();
        auto it = dicPopups.find(name);
        if (it != dicPopups.end() && it->second) continue;
        dicPopups[name] = p;
    }
    for (const auto& ref : arrPopups)
        if (PopupBase* p = ref.Get()) p->OnInit();
}

bool ScreenRegistry::RouteBack() const {
    // Hidden popups and screens are asked as well, so an OnBack that should act only while visible
    // has to check that itself.
    for (auto it = arrPopups.rbegin(); it != arrPopups.rend(); ++it)
        if (PopupBase* p = it->Get())
            if (p->OnBack()) return true;
    for (auto it = arrScreens.rbegin(); it != arrScreens.rend(); ++it)
        if (ScreenBase* s = it->Get())
            if (s->OnBack()) return true;
    return false;
}

ScreenBase* ScreenRegistry::GetScreenByName(const std::string& name) const {
    auto it = dicScreens.find(name);
    return it == dicScreens.end() ? nullptr : it->second.Get();
}

PopupBase* ScreenRegistry::GetPopupByName(const std::string& name) const {
    auto it = dicPopups.find(name);
    return it == dicPopups.end() ? nullptr : it->second.Get();
}

void ScreenRegistry::ResetAllScreen() {
    // Walks the list instead of the map so that screens with a duplicate name are reset too.
    for (const auto& ref : arrScreens)
        if (ScreenBase* s = ref.Get()) s->OnReset();
}

void ScreenRegistry::OnRelease() {
    for (const auto& ref : arrScreens)
        if (ScreenBase* s = ref.Get()) s->OnRelease();
}

void ScreenRegistry::LogInvalidScreen(const std::string& name) { engine::Log::Error("Invalid screen " + name); }
