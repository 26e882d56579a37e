// Small helpers shared by the screen and popup bases.
#pragma once

#include <exception>

namespace engine {
class CanvasGroup;
}

class FrameWorkUtility {
public:
    // Logs "[Exception]" + the message at error level.
    static void Log(const std::exception& excep);
    // Fades a panel's group to 1 or 0 over fadeTime (0: lands on the next
    // tween update), killing its running tweens first; touch blocking
    // follows isActive at once.
    static void SetActive(engine::CanvasGroup* canvasGroup, bool isActive, float fadeTime);
};
