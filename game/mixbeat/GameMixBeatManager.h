// The beat-mixing scene's manager: publishes the scene's theme to the
// slots and cards, shows the collapsible MREC, and empties the theme.
#pragma once

#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"

class ThemeManager;

class GameMixBeatManager : public Pylo::Runtime::MonoSingleton<GameMixBeatManager> {
public:
    engine::Ref<ThemeManager> theme;
    // The theme every slot and card talks to; set again by each Mixbeat scene.
    static inline engine::Ref<ThemeManager> CurrentTheme;

    void Start() override;
    // Empties every slot at once.
    void ClearTheme();
    void ReplayTheme();
};
