#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/FrameWorkUtility.h"

void FrameWorkUtility::SetActive(engine::CanvasGroup* canvasGroup, bool isActive, float fadeTime) {
    if (!canvasGroup) return;
    // A fade still running towards the other end must not win later.
    engine::Tweens::KillTweensOf(canvasGroup, false);
    engine::DOFade(canvasGroup, isActive ? 1.0f : 0.0f, fadeTime);
    canvasGroup->blocksRaycasts = isActive;
}
