/*
 * Advances both clocks by one frame; the time scale affects only the game clock.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
    s_.unscaledDelta = unscaledDt;
    s_.delta = unscaledDt * s_.timeScale;
    s_.time += s_.delta;
    s_.unscaledTime += unscaledDt;
    ++s_.frameCount;
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace engine
