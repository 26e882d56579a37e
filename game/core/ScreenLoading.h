// The loading screen inside the modes: fades in, runs its bar while the next
// scene loads held in the background, then lets it in.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "game/core/ScreenBase.h"

class ScreenLoading : public ScreenBase {
public:
    float loadingDuration = 1.0f;
    engine::Ref<engine::Slider> imgLoading;
    std::shared_ptr<engine::AsyncOperation> async;

    // Shows the screen and loads `sceneName`. A scene this build does not
    // have is logged and the screen stays hidden (a wait for it would never end).
    void LoadScene(const std::string& sceneName);

private:
    engine::Routine LoadRoutine(std::string scene, float time);
};
