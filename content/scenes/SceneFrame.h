// What the scene builders start and end with: the camera and root canvas a
// menu scene stands on, and the scene's screen manager.
#pragma once

#include <string_view>

#include "game/core/UIManager.h"

namespace engine {
class Object;
}

namespace content {

// The main camera and the root canvas ("Canvas") under a full-screen
// "Background" picture; returns the canvas object the scene hangs under.
engine::Object* MenuCanvas(std::string_view backdrop);
// The scene's "UIManager" with its screens and popups (back to front) and
// the screen it shows at scene start (none: the scene shows its own).
UIManager* AddUIManager(UIManager::ScreenList screens, UIManager::PopupList popups = {},
                        ScreenBase* shownFirst = nullptr);

}  // namespace content
