// Process-wide settings the game may change at run time (what a phone's
// player settings would hold) and the quit request.
#pragma once

#include <string>

namespace engine {

struct ApplicationState {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    int sleepTimeout = -2;  // system setting
    bool quitRequested = false;
    std::string dataPath;
};

class Application {
public:
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
    static int vSyncCount() { return s_.vSyncCount; }
    static void SetVSyncCount(int n) { s_.vSyncCount = n; }
    // -1 = the screen never dims (phones' "never sleep").
    static int sleepTimeout() { return s_.sleepTimeout; }
    static void SetSleepTimeout(int t) { s_.sleepTimeout = t; }
    static bool isQuitRequested() { return s_.quitRequested; }
    static void Quit() { s_.quitRequested = true; }
    // Folder of the preference store and the service logs.
    static const std::string& dataPath() { return s_.dataPath; }
    static void SetDataPath(std::string p) { s_.dataPath = std::move(p); }
    static void Reset() { s_ = ApplicationState{}; }

private:
    static inline ApplicationState s_{};
};

}  // namespace engine
