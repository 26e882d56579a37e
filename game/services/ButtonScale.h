// Press feedback of the rating sheet's buttons: grows while held, back to
// rest when released or when the finger leaves, on the real clock.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace Vexo::Rate {

class ButtonScale : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Object> _tfTarget;  // its own object when empty
    engine::Vec2 _scaleValue{1.0f, 1.1f};   // normal, pressed
    float _scaleSpeed = 1.0f;
    bool _playSound = true;  // kept for scene data
    bool _isDown = false;

    void Awake() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void ScaleTo(float target);
    engine::Tween _tween;
};

}  // namespace Vexo::Rate
