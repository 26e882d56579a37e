// A button that plays a configurable press animation (move, rotate, scale,
// colour), returns to rest, and only then fires its click listeners. Idle
// loop animations run while it is not pressed.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "game/core/TweenInfo.h"
#include "game/core/UIButtonEvent.h"

namespace Pylo::Runtime {

// `interactable` comes from Selectable: a button that is not interactable,
// or under a canvas group that is not, ignores clicks.
class PyloButton : public engine::Selectable,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerExitHandler {
public:
    enum class TypeAnimation { Move = 0, Rotate = 1, Scale = 2, Color = 3 };
    static constexpr int kTypeCount = 4;
    // Loop tweens repeat this many times (the largest 32-bit count, finite).
    static constexpr int kLoopCount = 2147483647;

    // A second click while a press animation runs is ignored unless set.
    bool multipleClick = false;

    std::array<bool, kTypeCount> animatedButtonStatus{};
    std::array<TweenInfo, kTypeCount> animatedButtonInfo{};
    std::array<bool, kTypeCount> animatedTextStatus{};   // editor data, unused
    std::array<TweenInfo, kTypeCount> animatedTextInfo{};
    std::array<bool, kTypeCount> loopButtonStatus{};
    std::array<TweenInfo, kTypeCount> loopButtonInfo{};

    UIButtonEvent onClick, onDown, onUp;

    bool IsPressing = false;  // between pointer down and up

    // Run-time state.
    engine::Ref<engine::Image> _imgTarget;
    engine::Vec2 _oldPosition{};
    engine::Vec3 _oldRotation{};
    engine::Vec3 _oldScale = engine::Vec3::One();
    engine::Color _oldColor = engine::Color::White();
    engine::Sequence _sequence;
    engine::Sequence _sequenceLoop;
    bool _isClick = false;  // a press animation is running

    static bool Enabled(const std::array<bool, kTypeCount>& status, TypeAnimation t) {
        return status[static_cast<int>(t)];
    }
    static const TweenInfo& Info(const std::array<TweenInfo, kTypeCount>& infos, TypeAnimation t) {
        return infos[static_cast<int>(t)];
    }

    // Turns on the press most buttons use: a squeeze to `to` and back, each
    // way over half of `duration`.
    void UseScalePress(engine::Vec2 to = {0.9f, 0.9f}, float duration = 0.16f);

    // Starts the idle loop (all enabled loop tweens together).
    void LoopButton();
    // Pauses the idle loop and plays the press animation; ResetButton follows.
    void AnimatedClickButton(std::function<void()> onComplete);
    // Returns to rest, then clears _isClick, runs onComplete and resumes the
    // idle loop.
    void ResetButton(std::function<void()> onComplete);
    // One tween of `info` for `type` (see the table in the source); loop
    // tweens repeat kLoopCount times. No tween (invalid handle) for Color
    // without an image.
    engine::Tween PlayAnimation(TypeAnimation type, const TweenInfo& info, bool isLoop);

    // Subclasses that override these call them: they remember the rest
    // pose and start the idle loop, and drop the listeners.
    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // Whether a click would be taken now.
    bool AcceptsClick() const;
};

}  // namespace Pylo::Runtime
