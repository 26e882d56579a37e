// The scene's screen manager: registers its screens and popups at scene
// start (all hidden), shows the start screen, and routes the device back key.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ScreenRegistry.h"

class UIManager : public Pylo::Runtime::MonoSingleton<UIManager>, public ScreenRegistry {
public:
    engine::Ref<ScreenBase> targetShowScreen;  // shown at scene start; may be empty

    // Whether the current scene's manager has that screen (isShowing) or
    // popup (visible and catching touches) showing; for a popup name that is
    // not registered, a live PyloPanel of that class that IsShowing counts.
    // For tools that check what the player sees.
    static bool IsShowingByName(const std::string& cls, bool popup);

    void Start() override;
    void Update() override;
};
