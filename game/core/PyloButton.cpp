/*
 * Runs a click as a chain: OnPointerClick plays the press sequence, its completion starts
 * ResetButton, and the completion of that fires the click listeners. The idle loop is paused for
 * the whole chain and resumes at its end. Both directions aim at the rest pose stored in Start, so
 * that must run before any animation. `_isClick` spans the chain and blocks further clicks unless
 * multipleClick is set.
 */
#include "game/core/PyloButton.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenShortcuts.h"

namespace Pylo::Runtime {

namespace {
using TA = PyloButton::TypeAnimation;
// Move is left out because callers add it before this list.
constexpr TA kJoined[] = {TA::Rotate, TA::Scale, TA::Color};

// Move goes first in a sequence, the rest start with it.
void Put(engine::Sequence& seq, TA type, engine::Tween t) {
    // PlayAnimation returns an empty tween for Color without an image; it is dropped here.
    if (!t.IsActive()) return;
    if (type == TA::Move) seq.Append(t);
    else seq.Join(t);
}
}  // namespace

// The pose must be read before LoopButton starts, or a value already in motion would become the
// rest pose.
void PyloButton::Start() {
    _imgTarget = gameObject()->GetComponent<engine::Image>();
    if (engine::Image* img = _imgTarget.Get()) _oldColor = img->color;
    engine::Transform& t = transform();
    _oldPosition = t.localPosition().xy();
    _oldRotation = t.localEulerAngles();
    _oldScale = t.localScale();
    _isClick = false;
    LoopButton();
}

void PyloButton::OnDestroy() {
    onDown.RemoveAllListeners();
    onUp.RemoveAllListeners();
    onClick.RemoveAllListeners();
    _sequence.Kill();
    _sequenceLoop.Kill();
}

engine::Tween PyloButton::PlayAnimation(TypeAnimation type, const TweenInfo& info, bool isLoop) {
    // Half, because the way back takes the other half: a duration of 0.16 gives 0.08 s each way.
    const float d = info.duration * 0.5f;
    engine::Transform& t = transform();
    engine::Tween tw;
    switch (type) {
        // Only Move is relative to rest: with rest (100, 50) and an end value of (0, -10) it goes
        // to (100, 40). The other types take their end value as it stands.
        case TA::Move:
            tw = engine::DOLocalMove(
                t, engine::Vec3{_oldPosition.x + info.endValueV2.x, _oldPosition.y + info.endValueV2.y, 0}, d);
            break;
        case TA::Rotate:
            tw = engine::DOLocalRotate(t, info.endValueV3, d, engine::RotateMode::Fast);
            break;
        case TA::Scale:
            // The third component really becomes 0: a flat UI button never shows it.
            tw = engine::DOScale(t, engine::Vec3{info.endValueV2.x, info.endValueV2.y, 0}, d);
            break;
        case TA::Color: {
            engine::Image* img = _imgTarget.Get();
            if (!img) return {};  // nothing to colour
            tw = engine::DOColor(img, info.endValueC, d);
            break;
        }
    }
    tw.SetDelay(info.startDelay).SetEase(info.ease);
    if (isLoop) tw.SetLoops(kLoopCount, info.loopType);
    return tw;
}

void PyloButton::LoopButton() {
    // Calling this again replaces the running loop instead of stacking a second one on the same
    // transform.
    _sequenceLoop.Kill();
    _sequenceLoop = engine::Tweens::Sequence().SetTarget(this).SetLink(this);
    if (Enabled(loopButtonStatus, TA::Move))
        Put(_sequenceLoop, TA::Move, PlayAnimation(TA::Move, Info(loopButtonInfo, TA::Move), true));
    for (TA type : kJoined)
        if (Enabled(loopButtonStatus, type))
            Put(_sequenceLoop, type, PlayAnimation(type, Info(loopButtonInfo, type), true));
}

void PyloButton::AnimatedClickButton(std::function<void()> onComplete) {
    // Paused, not killed, so that loop and press do not drive the same properties and ResetButton
    // can play it on.
    if (_sequenceLoop.IsActive() && _sequenceLoop.IsPlaying()) _sequenceLoop.Pause();
    engine::Sequence seq = engine::Tweens::Sequence().SetTarget(this).SetLink(this);
    if (Enabled(animatedButtonStatus, TA::Move))
        Put(seq, TA::Move, PlayAnimation(TA::Move, Info(animatedButtonInfo, TA::Move), false));
    for (TA type : kJoined)
        if (Enabled(animatedButtonStatus, type))
            Put(seq, type, PlayAnimation(type, Info(animatedButtonInfo, type), false));
    seq.OnComplete([this, onComplete = std::move(onComplete)]() mutable { ResetButton(std::move(onComplete)); });
    _sequence = seq;
}

// Mirrors the press: the same enabled types with the same delay, ease and half duration, but
// heading for the stored rest values.
void PyloButton::ResetButton(std::function<void()> onComplete) {
    engine::Sequence seq = engine::Tweens::Sequence().SetTarget(this).SetLink(this);
    engine::Transform& t = transform();
    // Captures by reference, which holds because `back` and `half` are only called before this
    // method returns.
    auto back = [&](TA type, engine::Tween tw) {
        const TweenInfo& info = Info(animatedButtonInfo, type);
        tw.SetDelay(info.startDelay).SetEase(info.ease);
        Put(seq, type, tw);
    };
    auto half = [&](TA type) { return Info(animatedButtonInfo, type).duration * 0.5f; };
    if (Enabled(animatedButtonStatus, TA::Move))
        back(TA::Move, engine::DOLocalMove(t, engine::Vec3{_oldPosition.x, _oldPosition.y, 0}, half(TA::Move)));
    if (Enabled(animatedButtonStatus, TA::Rotate))
        back(TA::Rotate, engine::DOLocalRotate(t, _oldRotation, half(TA::Rotate), engine::RotateMode::Fast));
    if (Enabled(animatedButtonStatus, TA::Scale)) back(TA::Scale, engine::DOScale(t, _oldScale, half(TA::Scale)));
    if (Enabled(animatedButtonStatus, TA::Color))
        if (engine::Image* img = _imgTarget.Get()) back(TA::Color, engine::DOColor(img, _oldColor, half(TA::Color)));
    // onComplete may destroy the button, so the button is looked up through the Ref again after it
    // runs.
    engine::Ref<PyloButton> self(this);
    seq.OnComplete([self, onComplete = std::move(onComplete)] {
        // Cleared before onComplete, so a listener already sees the button as ready for another
        // click.
        if (PyloButton* me = self.Get()) me->_isClick = false;
        if (onComplete) onComplete();
        // A listener may have taken the button away.
        if (PyloButton* me = self.Get())
            if (me->_sequenceLoop.IsActive()) me->_sequenceLoop.Play();
    });
    _sequence = seq;
}

// During a press animation this is true only with multipleClick; a button that is not interactable
// refuses either way.
bool PyloButton::AcceptsClick() const {
    if (!IsInteractable()) return false;
    return !_isClick || multipleClick;
}

// Leaves the start delay and the other animation types as configured; it only enables Scale and
// overwrites its duration, target and ease.
void PyloButton::UseScalePress(engine::Vec2 to, float duration) {
    const int scale = static_cast<int>(TypeAnimation::Scale);
    animatedButtonStatus[scale] = true;
    TweenInfo& info = animatedButtonInfo[scale];
    info.duration = duration;
    info.endValueV2 = to;
    info.ease = engine::Ease::OutQuad;
}

void PyloButton::OnPointerClick(engine::PointerEventData&) {
    if (!AcceptsClick()) return;
    _isClick = true;
    // The listeners run when the whole press and return are over, about 0.16 s after the click
    // with the UseScalePress defaults and no delay.
    AnimatedClickButton([this] { onClick.Invoke(); });
}

// Does not ask AcceptsClick, so onDown can fire while a press animation makes the click itself be
// ignored.
void PyloButton::OnPointerDown(engine::PointerEventData&) {
    // A group that is not interactable keeps the button out of reach.
    if (!engine::CanvasGroup::For(gameObject()).interactable) return;
    IsPressing = true;
    onDown.Invoke();
}

void PyloButton::OnPointerUp(engine::PointerEventData&) {
    // Keeps the events paired: onUp fires only after a pointer down that was taken.
    if (!IsPressing) return;  // the press was not taken
    IsPressing = false;
    onUp.Invoke();
}

// Leaving the button does not end the press; IsPressing stays set until pointer up.
void PyloButton::OnPointerExit(engine::PointerEventData&) {}

}  // namespace Pylo::Runtime
