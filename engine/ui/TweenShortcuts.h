// Tween shortcuts for transforms and UI components. Each tween has its
// component (or transform) as target, so DOKill(x) / Tweens::Kill(x) stops
// it, and is linked to the component's life (a transform's to its object),
// so it dies silently with it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Transform.
Tween DOMove(Transform& t, Vec3 end, float duration);
Tween DOMoveX(Transform& t, float end, float duration);
Tween DOMoveY(Transform& t, float end, float duration);
Tween DOLocalMove(Transform& t, Vec3 end, float duration);
Tween DOLocalMoveX(Transform& t, float end, float duration);
Tween DOLocalMoveY(Transform& t, float end, float duration);
Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
// Euler angles in degrees; Fast turns the short way, FastBeyond360 goes
// straight to the given angles (1080 is three turns).
Tween DORotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Kills the tweens whose target is `target`; returns how many.
int DOKill(const void* target, bool complete = false);
inline int DOKill(Transform& t, bool complete = false) { return DOKill(static_cast<const void*>(&t), complete); }

// UI.
Tween DOFade(CanvasGroup* g, float endAlpha, float duration);
Tween DOFade(Graphic* g, float endAlpha, float duration);
Tween DOColor(Graphic* g, Color end, float duration);
Tween DOFillAmount(Image* img, float end, float duration);
Tween DOAnchorPos(RectTransform* rt, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform* rt, float end, float duration);
Tween DOAnchorPosY(RectTransform* rt, float end, float duration);
Tween DOSizeDelta(RectTransform* rt, Vec2 end, float duration);
Tween DOValue(Slider* s, float end, float duration);

}  // namespace engine
