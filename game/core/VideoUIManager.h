// A second screen and popup manager with the same registry, messages and
// back-key routing as UIManager, but no start screen.
#pragma once

#include "game/core/MonoSingleton.h"
#include "game/core/ScreenRegistry.h"

class VideoUIManager : public Pylo::Runtime::MonoSingleton<VideoUIManager>, public ScreenRegistry {
public:
    void Start() override;
    void Update() override;
};
