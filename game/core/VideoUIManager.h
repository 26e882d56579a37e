// A second screen and popup manager with the same registry, messages and
// back-key routing as UIManager, but no start screen.
#pragma once

#include <string>

#include "game/core/MonoSingleton.h"
#include "game/core/UIManager.h"

class VideoUIManager : public Pylo::Runtime::MonoSingleton<VideoUIManager> {
public:
    uimanager_detail::ScreenList arrScreens;
    uimanager_detail::ScreenMap dicScreens;
    uimanager_detail::PopupList arrPopups;
    uimanager_detail::PopupMap dicPopups;

    void OnInit();

    template <class T>
    T* ShowScreen() {
        const std::string name = game::FullTypeName<T>();
        ScreenBase* s = uimanager_detail::Find(dicScreens, name);
        if (!s) {
            LogInvalidScreen(name);
            return nullptr;
        }
        s->OnShow();
        return dynamic_cast<T*>(s);
    }
    template <class T>
    T* HideScreen() {
        ScreenBase* s = uimanager_detail::Find(dicScreens, game::FullTypeName<T>());
        if (!s) return nullptr;
        s->OnHide();
        return dynamic_cast<T*>(s);
    }
    template <class T>
    T* GetScreen() {
        return dynamic_cast<T*>(uimanager_detail::Find(dicScreens, game::FullTypeName<T>()));
    }
    template <class T>
    T* ShowPopup() {
        PopupBase* p = uimanager_detail::Find(dicPopups, game::FullTypeName<T>());
        if (!p) return nullptr;
        p->OnShow();
        return dynamic_cast<T*>(p);
    }
    template <class T>
    T* HidePopup() {
        PopupBase* p = uimanager_detail::Find(dicPopups, game::FullTypeName<T>());
        if (!p) return nullptr;
        p->OnHide();
        return dynamic_cast<T*>(p);
    }
    template <class T>
    T* GetPopup() {
        return dynamic_cast<T*>(uimanager_detail::Find(dicPopups, game::FullTypeName<T>()));
    }

    void ResetAllScreen();
    void OnRelease();

    void Start() override;
    void Update() override;

private:
    static void LogInvalidScreen(const std::string& name);
};
