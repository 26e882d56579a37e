// The one way every screen changes scenes. A button asks CanLoad before it
// hides anything: a scene this build does not have yet is logged and the
// player stays where they are, with the button still on screen. Loads are
// either plain (at once) or held behind the scene's loading screen.
#pragma once

#include <string>

class SceneFlow {
public:
    // True when the scene exists; otherwise logs MissingSceneText and gives false.
    static bool CanLoad(const std::string& scene);
    // A plain load, at once. False (nothing changes) when the scene is missing.
    static bool LoadNow(const std::string& scene);
    // A held load behind the current scene's ScreenLoading; a scene without
    // one loads at once. False (nothing changes) when the scene is missing.
    static bool LoadThroughLoadingScreen(const std::string& scene);
    // The log line for a missing scene (tests look for it).
    static std::string MissingSceneText(const std::string& scene);
};
