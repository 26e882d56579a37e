// What UIManager and VideoUIManager share: the scene's screens and popups,
// registered under their class name (all hidden), shown and hidden on
// request, and asked in turn about the device back key (popups first,
// topmost first).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/PopupBase.h"
#include "game/core/ScreenBase.h"
#include "game/core/TypeName.h"

class ScreenRegistry {
public:
    using ScreenList = std::vector<engine::Ref<ScreenBase>>;
    using PopupList = std::vector<engine::Ref<PopupBase>>;
    using ScreenMap = std::map<std::string, engine::Ref<ScreenBase>>;
    using PopupMap = std::map<std::string, engine::Ref<PopupBase>>;

    ScreenList arrScreens;  // back to front
    ScreenMap dicScreens;
    PopupList arrPopups;  // back to front
    PopupMap dicPopups;

    // Registers and hides every screen and popup.
    void OnInit();

    // Logs "Invalid screen " + name and gives null when T is not registered;
    // other screens stay as they are.
    template <class T>
    T* ShowScreen() {
        const std::string name = game::FullTypeName<T>();
        ScreenBase* s = GetScreenByName(name);
        if (!s) {
            LogInvalidScreen(name);
            return nullptr;
        }
        s->OnShow();
        return dynamic_cast<T*>(s);
    }
    template <class T>
    T* HideScreen() {
        ScreenBase* s = GetScreenByName(game::FullTypeName<T>());
        if (!s) return nullptr;
        s->OnHide();
        return dynamic_cast<T*>(s);
    }
    template <class T>
    T* GetScreen() {
        return dynamic_cast<T*>(GetScreenByName(game::FullTypeName<T>()));
    }
    template <class T>
    T* ShowPopup() {
        PopupBase* p = GetPopupByName(game::FullTypeName<T>());
        if (!p) return nullptr;
        p->OnShow();
        return dynamic_cast<T*>(p);
    }
    template <class T>
    T* HidePopup() {
        PopupBase* p = GetPopupByName(game::FullTypeName<T>());
        if (!p) return nullptr;
        p->OnHide();
        return dynamic_cast<T*>(p);
    }
    template <class T>
    T* GetPopup() {
        return dynamic_cast<T*>(GetPopupByName(game::FullTypeName<T>()));
    }

    // By registered name; null when missing or destroyed.
    ScreenBase* GetScreenByName(const std::string& name) const;
    PopupBase* GetPopupByName(const std::string& name) const;

    void ResetAllScreen();
    void OnRelease();

protected:
    ~ScreenRegistry() = default;
    // The back key this frame: the first popup, then screen, from the top
    // that handles it. True when one did.
    bool RouteBack() const;

private:
    static void LogInvalidScreen(const std::string& name);
};
