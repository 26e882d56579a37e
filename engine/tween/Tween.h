// Tween handles. A handle is an index + generation into the tween pool owned
// by Tweens; it stays a harmless no-op once its tween has been killed or has
// finished and its slot was recycled, so components can keep one around
// (`_tweenLoop.Kill()`) without tracking whether it is still running.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Trackable;
class Tween;

enum class LoopType : uint8_t {
    Restart,      // every loop runs start -> end again
    Yoyo,         // every loop is one leg: start -> end, end -> start, ...
    Incremental,  // every loop continues from where the previous one ended
};

enum class RotateMode : uint8_t {
    Fast,           // per axis the shortest way (at most 180 degrees)
    FastBeyond360,  // straight to the given angles: 1080 is three full turns
};

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no tween
    constexpr bool operator==(const TweenId&) const = default;
};

// The part of a handle that does not depend on its concrete kind.
class TweenHandle {
public:
    constexpr TweenHandle() = default;
    constexpr explicit TweenHandle(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }
    // Alive: not killed. A finished tween with auto-kill on is killed.
    bool IsActive() const;
    // Alive, not paused and not finished.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay; with includeLoops the whole run so far.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or every loop (infinity for endless loops). Without the delay.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;

    // Kill without completing: no OnComplete, OnKill runs. Kill(true) first
    // jumps to the end value and runs OnComplete, then OnKill.
    void Kill(bool complete = false);
    // Jumps to the end (for endless loops: the end of the current loop), runs
    // OnComplete and, with auto-kill, kills.
    void Complete();
    // Back to the start (re-running the delay) and playing forward.
    void Restart();
    // Back to the start, paused.
    void Rewind();
    void PlayForward();
    void PlayBackwards();

    bool operator==(const TweenHandle&) const = default;

protected:
    void SetEaseImpl(Ease ease, float overshootOrAmplitude, float period);
    void SetCustomEaseImpl(std::function<float(float)> curve);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetIgnoreTimeScaleImpl(bool ignore);
    void SetAutoKillImpl(bool autoKill);
    void SetTargetImpl(const void* target);
    void SetLinkImpl(const Trackable* owner);
    enum class Callback : uint8_t { Start, Update, StepComplete, Complete, Kill };
    void SetCallbackImpl(Callback which, std::function<void()> fn);
    void PauseImpl();
    void PlayImpl();
    void TogglePauseImpl();

    TweenId id_;
};

// Fluent options, returning the concrete handle so chains keep their type.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self SetEase(Ease ease) { SetEaseImpl(ease, 0, 0); return self(); }
    // Back overshoot or Elastic amplitude, and Elastic period.
    Self SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
        SetEaseImpl(ease, overshootOrAmplitude, period);
        return self();
    }
    // A curve of the game's own (e.g. an editor-made animation curve): maps 0..1
    // to the eased fraction.
    Self SetEase(std::function<float(float)> curve) { SetCustomEaseImpl(std::move(curve)); return self(); }
    Self SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    // loops: -1 = endless, 0 or 1 = once. A yoyo loop is one leg.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) { SetLoopsImpl(loops, type); return self(); }
    // true: real time, unaffected by the game's time scale.
    Self SetUpdate(bool ignoreTimeScale) { SetIgnoreTimeScaleImpl(ignoreTimeScale); return self(); }
    Self SetIgnoreTimeScale(bool ignore = true) { SetIgnoreTimeScaleImpl(ignore); return self(); }
    // false: a finished tween stays alive (rewindable) until killed.
    Self SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return self(); }
    // Identity for Tweens::KillTweensOf; never dereferenced.
    Self SetTarget(const void* target) { SetTargetImpl(target); return self(); }
    // Once `owner` is destroyed the tween is killed silently on its next update:
    // no setter call and no callback ever again.
    Self SetLink(const Trackable* owner) { SetLinkImpl(owner); return self(); }

    Self OnStart(std::function<void()> fn) { SetCallbackImpl(Callback::Start, std::move(fn)); return self(); }
    Self OnUpdate(std::function<void()> fn) { SetCallbackImpl(Callback::Update, std::move(fn)); return self(); }
    Self OnStepComplete(std::function<void()> fn) { SetCallbackImpl(Callback::StepComplete, std::move(fn)); return self(); }
    Self OnComplete(std::function<void()> fn) { SetCallbackImpl(Callback::Complete, std::move(fn)); return self(); }
    Self OnKill(std::function<void()> fn) { SetCallbackImpl(Callback::Kill, std::move(fn)); return self(); }

    Self Pause() { PauseImpl(); return self(); }
    Self Play() { PlayImpl(); return self(); }
    Self TogglePause() { TogglePauseImpl(); return self(); }

private:
    Self self() const { return Self(id_); }
};

class Tween : public TweenOptions<Tween> {
public:
    constexpr Tween() = default;
    constexpr explicit Tween(TweenId id) : TweenOptions<Tween>(id) {}
};

// A timeline of tweens and callbacks. Tweens added to it are driven by it
// only: add them before the sequence first updates, with their options set.
class Sequence : public TweenOptions<Sequence> {
public:
    constexpr Sequence() = default;
    constexpr explicit Sequence(TweenId id) : TweenOptions<Sequence>(id) {}
    operator Tween() const { return Tween(id_); }

    // At the current end of the timeline (plus the tween's own delay).
    Sequence Append(Tween t);
    // At the start time of the last appended, joined or inserted item.
    Sequence Join(Tween t);
    Sequence Insert(float atTime, Tween t);
    Sequence AppendCallback(std::function<void()> fn);
    Sequence InsertCallback(float atTime, std::function<void()> fn);
    Sequence AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence PrependInterval(float seconds);
};

}  // namespace engine
