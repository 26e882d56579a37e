// The scene's screens and popups: registered under their class name at scene
// start (all hidden), shown and hidden on request, and asked in turn about
// the device back key (popups first, topmost first).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PopupBase.h"
#include "game/core/ScreenBase.h"
#include "game/core/TypeName.h"

// What UIManager and VideoUIManager share: the two registries and the work
// on them.
namespace uimanager_detail {
using ScreenList = std::vector<engine::Ref<ScreenBase>>;
using PopupList = std::vector<engine::Ref<PopupBase>>;
using ScreenMap = std::map<std::string, engine::Ref<ScreenBase>>;
using PopupMap = std::map<std::string, engine::Ref<PopupBase>>;

void Init(const ScreenList& screens, ScreenMap& dicScreens, const PopupList& popups, PopupMap& dicPopups);
// Back key this frame: the first popup, then screen, from the top that
// handles it. True when one did.
bool RouteBack(const ScreenList& screens, const PopupList& popups);
ScreenBase* Find(const ScreenMap& m, const std::string& name);
PopupBase* Find(const PopupMap& m, const std::string& name);
void ResetAll(const ScreenList& screens);
void ReleaseAll(const ScreenList& screens);
}  // namespace uimanager_detail

class UIManager : public Pylo::Runtime::MonoSingleton<UIManager> {
public:
    uimanager_detail::ScreenList arrScreens;  // back to front
    uimanager_detail::ScreenMap dicScreens;
    uimanager_detail::PopupList arrPopups;    // back to front
    uimanager_detail::PopupMap dicPopups;
    engine::Ref<ScreenBase> targetShowScreen;  // shown at scene start; may be empty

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

    // Whether the current scene's manager has that screen (isShowing) or
    // popup (visible and catching touches) showing; for a popup name that is
    // not registered, a live PyloPanel of that class that IsShowing counts.
    // For tools that check what the player sees.
    static bool IsShowingByName(const std::string& cls, bool popup);

    void Start() override;
    void Update() override;

private:
    static void LogInvalidScreen(const std::string& name);
};
