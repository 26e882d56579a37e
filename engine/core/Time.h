// The game clock. The frame loop advances it once per frame; everything else
// only reads it, so runs stay deterministic.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0;
    float timeScale = 1;
    int frameCount = 0;
};

class Time {
public:
    static float deltaTime() { return s_.delta; }
    static float unscaledDeltaTime() { return s_.unscaledDelta; }
    // Game seconds since start (stands still at time scale 0).
    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    // Seconds since start, unaffected by the time scale.
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_.unscaledTime); }
    static double realtimeAsDouble() { return s_.unscaledTime; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float s) { s_.timeScale = s < 0 ? 0 : s; }
    static int frameCount() { return s_.frameCount; }

    // Frame loop only.
    static void BeginFrame(float unscaledDt);
    // Tests only: back to the state of a fresh start.
    static void Reset();

private:
    static inline TimeState s_{};
};

}  // namespace engine
