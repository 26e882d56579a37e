/*
 * Scales a target between a rest size and a pressed size as pointer events arrive. Each handler
 * hands its goal to ScaleTo, which replaces the running tween, and `_isDown` lets enter and exit
 * react during a press alone.
 */
#include "game/services/ButtonScale.h"

#include <cmath>

#include "engine/ui/TweenShortcuts.h"

namespace Vexo::Rate {

void ButtonScale::Awake() {
    if (!_tfTarget) _tfTarget = gameObject();
    if (auto* t = _tfTarget.Get()) t->transform().SetLocalScale({_scaleValue.x, _scaleValue.x, _scaleValue.x});
}

void ButtonScale::OnDestroy() { _tween.Kill(); }

void ButtonScale::ScaleTo(float target) {
    _tween.Kill();
    engine::Object* t = _tfTarget.Get();
    if (!t || _scaleSpeed <= 0) return;
    // Speed is in scale units per second, so the time follows the distance left: from 1.0 to 1.1
    // at speed 1 takes 0.1 seconds. The check above keeps a zero speed out of this division.
    const float duration = std::fabs(target - t->transform().localScale().x) / _scaleSpeed;
    _tween = engine::DOScale(t->transform(), target, duration).SetUpdate(true).SetLink(t);
}

void ButtonScale::OnPointerDown(engine::PointerEventData&) {
    _isDown = true;
    ScaleTo(_scaleValue.y);
}

void ButtonScale::OnPointerUp(engine::PointerEventData&) {
    _isDown = false;
    ScaleTo(_scaleValue.x);
}

void ButtonScale::OnPointerEnter(engine::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.y);
}

// `_isDown` stays set, so sliding back onto the button grows it again.
void ButtonScale::OnPointerExit(engine::PointerEventData&) {
    if (_isDown) ScaleTo(_scaleValue.x);
}

}  // namespace Vexo::Rate
