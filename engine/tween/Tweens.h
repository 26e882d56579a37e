// The tween library: creation, the per-frame update and killing. Tweens live
// in one pooled store; the frame loop calls Update once per frame, after the
// routines and before LateUpdate.
//
//   Tweens::To([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); },
//              Vec3::One(), 0.3f)
//       .SetEase(Ease::OutBack).SetTarget(t).SetLink(obj).OnComplete(done);
//
// The start value is read through the getter at the tween's first update after
// its delay; a finished tween hands its setter exactly the end value.
#pragma once

#include <cmath>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_detail {

// Up to four float components: float and int use one, Color four.
struct Value {
    float v[4] = {0, 0, 0, 0};
};
enum class Kind : uint8_t { Float, Int, Vec2, Vec3, Color, Rotation };

inline Value Pack(float f) { return {{f, 0, 0, 0}}; }
inline Value Pack(int i) { return {{static_cast<float>(i), 0, 0, 0}}; }
inline Value Pack(Vec2 a) { return {{a.x, a.y, 0, 0}}; }
inline Value Pack(Vec3 a) { return {{a.x, a.y, a.z, 0}}; }
inline Value Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }

template <class T>
T Unpack(const Value& v) {
    if constexpr (std::is_same_v<T, float>) return v.v[0];
    else if constexpr (std::is_same_v<T, int>) return static_cast<int>(std::lround(v.v[0]));
    else if constexpr (std::is_same_v<T, Vec2>) return Vec2{v.v[0], v.v[1]};
    else if constexpr (std::is_same_v<T, Vec3>) return Vec3{v.v[0], v.v[1], v.v[2]};
    else return Color{v.v[0], v.v[1], v.v[2], v.v[3]};
}

using Getter = std::function<Value()>;
using Setter = std::function<void(const Value&)>;

struct SetterRun;

// A setter in the form a frame calls it: a plain function over a few bytes. A
// small callable that copies as plain bytes (a lambda holding one pointer)
// lives in those bytes itself, so a frame reaches it without a trip to the
// heap; anything larger waits in `boxed`, which the library keeps. The
// function sets one value (`run` null) or a whole run of tweens whose setters
// it made (see SetterRun), so a frame makes one call per run, not per tween.
struct SetterCall {
    using Fn = void (*)(void* bytes, const Value* v, SetterRun* run);
    Fn call = nullptr;  // null with `boxed` empty: no setter
    alignas(void*) unsigned char bytes[sizeof(void*)] = {};
    Setter boxed;
};

// One-component tweens side by side whose setters share one function: for
// tween k its position becomes next[k], then its setter gets values[k]. A
// setter may change any later tween: the run stops after a call that moved
// *changes on. `done` counts the setters called (or that threw).
struct SetterRun {
    // The first tween's setter bytes; the next tween's follow straight on.
    unsigned char (*bytes)[sizeof(void*)];
    const float* values;
    double* positions;
    const double* next;
    uint32_t count;
    const uint64_t* changes;
    uint32_t done = 0;
};

// A setter function for `one(bytes, value)`: one value, or a run.
template <class One>
inline void RunOrSet(void* bytes, const Value* v, SetterRun* run, One one) {
    if (!run) {
        one(bytes, *v);
        return;
    }
    const uint64_t seen = *run->changes;
    Value x;
    for (uint32_t k = 0; k < run->count; ++k) {
        run->done = k + 1;
        run->positions[k] = run->next[k];
        x.v[0] = run->values[k];
        one(run->bytes[k], x);
        if (*run->changes != seen) return;
    }
}

template <class T, class G>
Getter WrapGetter(G g) {
    return [g = std::move(g)]() mutable { return Pack(static_cast<T>(g())); };
}
template <class T, class S>
SetterCall WrapSetter(S s) {
    using D = std::decay_t<S>;
    SetterCall c;
    if constexpr (sizeof(D) <= sizeof(c.bytes) && alignof(D) <= alignof(void*) &&
                  std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>) {
        ::new (static_cast<void*>(c.bytes)) D(std::move(s));
        c.call = [](void* bytes, const Value* v, SetterRun* run) {
            RunOrSet(bytes, v, run, [](void* b, const Value& x) { (*std::launder(static_cast<D*>(b)))(Unpack<T>(x)); });
        };
    } else {
        c.boxed = [s = std::move(s)](const Value& v) mutable { s(Unpack<T>(v)); };
    }
    return c;
}

// getter empty: `from` is the start value.
Tween MakeValue(Kind kind, Getter getter, SetterCall setter, Value from, Value to, float duration);

}  // namespace tween_detail

class Tweens {
public:
    // Value tweens through a getter/setter pair, to `end` over `duration` seconds.
    template <class G, class S>
    static Tween To(G getter, S setter, float end, float duration) { return Make<float>(tween_detail::Kind::Float, getter, setter, end, duration); }
    template <class G, class S>
    static Tween To(G getter, S setter, Vec2 end, float duration) { return Make<Vec2>(tween_detail::Kind::Vec2, getter, setter, end, duration); }
    template <class G, class S>
    static Tween To(G getter, S setter, Vec3 end, float duration) { return Make<Vec3>(tween_detail::Kind::Vec3, getter, setter, end, duration); }
    template <class G, class S>
    static Tween To(G getter, S setter, Color end, float duration) { return Make<Color>(tween_detail::Kind::Color, getter, setter, end, duration); }
    // A float written straight into place, with no getter or setter call per
    // frame: the cheapest tween there is. The float must outlive the tween
    // (link the tween to its owner); it is also the tween's target.
    static Tween To(float* target, float end, float duration);
    // Whole numbers (a counting label): the setter gets the value rounded.
    template <class G, class S>
    static Tween ToInt(G getter, S setter, int end, float duration) { return Make<int>(tween_detail::Kind::Int, getter, setter, end, duration); }

    // Euler angles in degrees (see RotateMode).
    template <class G, class S>
    static Tween Rotate(G getter, S setter, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast) {
        return Make<Vec3>(mode == RotateMode::Fast ? tween_detail::Kind::Rotation : tween_detail::Kind::Vec3,
                          getter, setter, endEuler, duration);
    }

    // Explicit start value, no getter.
    template <class S>
    static Tween FromTo(S setter, float from, float to, float duration) { return MakeFrom<float>(tween_detail::Kind::Float, setter, from, to, duration); }
    template <class S>
    static Tween FromTo(S setter, Vec2 from, Vec2 to, float duration) { return MakeFrom<Vec2>(tween_detail::Kind::Vec2, setter, from, to, duration); }
    template <class S>
    static Tween FromTo(S setter, Vec3 from, Vec3 to, float duration) { return MakeFrom<Vec3>(tween_detail::Kind::Vec3, setter, from, to, duration); }
    template <class S>
    static Tween FromTo(S setter, Color from, Color to, float duration) { return MakeFrom<Color>(tween_detail::Kind::Color, setter, from, to, duration); }

    // A float that exists only for its callback (progress bars, rolls).
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

    // Calls `callback` once after `delaySeconds` (each loop with SetLoops).
    static Tween DelayedCall(float delaySeconds, std::function<void()> callback, bool ignoreTimeScale = false);

    static engine::Sequence Sequence();

    // Once per frame. Game-time tweens advance by scaledDt, real-time ones by
    // unscaledDt. Tweens created during the call start on the next call.
    static void Update(float scaledDt, float unscaledDt);

    // Kills the tweens whose SetTarget is `target`, nested ones included;
    // returns how many were killed.
    static int KillTweensOf(const void* target, bool complete = false);
    static int Kill(const void* target, bool complete = false) { return KillTweensOf(target, complete); }
    // Kills every tween (safe from inside a tween callback); returns the count.
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);

    // Alive tweens outside sequences (a sequence counts once).
    static int ActiveCount();
    // Tests: drops every tween without running any callback.
    static void Reset();

private:
    template <class T, class G, class S>
    static Tween Make(tween_detail::Kind kind, G& getter, S& setter, T end, float duration) {
        return tween_detail::MakeValue(kind, tween_detail::WrapGetter<T>(std::move(getter)),
                                       tween_detail::WrapSetter<T>(std::move(setter)),
                                       tween_detail::Value{}, tween_detail::Pack(end), duration);
    }
    template <class T, class S>
    static Tween MakeFrom(tween_detail::Kind kind, S& setter, T from, T to, float duration) {
        return tween_detail::MakeValue(kind, {}, tween_detail::WrapSetter<T>(std::move(setter)),
                                       tween_detail::Pack(from), tween_detail::Pack(to), duration);
    }
};

}  // namespace engine
