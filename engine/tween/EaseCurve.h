// The easing curves, one function per curve, for code that knows the curve
// when it is compiled: a frame of tweens evaluates a run of tweens of one
// curve without a switch per tween. EvaluateEase is the same curves picked at
// run time. Valid for 0 < t < 1 only; the ends are the caller's.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine::ease_curve {

// x when `pick`, else y, by the bits: GCC keeps a ?: on floats a branch
// (a comparison may raise a floating-point flag, so it is not done ahead),
// and a branch per tween keeps a run of them from being taken several at a
// time. The InOut curves work out both halves and pick one so.
template <class F>
[[gnu::always_inline]] inline F Pick(bool pick, F x, F y) {
    using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
    const U mask = U{0} - static_cast<U>(pick);
    return std::bit_cast<F>((std::bit_cast<U>(x) & mask) | (std::bit_cast<U>(y) & ~mask));
}

inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p, as a decaying sine.
inline float OutElastic(float t, float a, float p) {
    float s;
    if (a < 1.0f) { a = 1.0f; s = p / 4.0f; }
    else s = p / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}
inline float InElastic(float t, float a, float p) { return 1.0f - OutElastic(1.0f - t, a, p); }

// `a`: Back overshoot or Elastic amplitude, `p`: Elastic period (0: the default).
// Custom evaluates as Linear here.
template <Ease E>
inline float Curve(float t, [[maybe_unused]] float a, [[maybe_unused]] float p) {
    if constexpr (E == Ease::Linear || E == Ease::Custom) return t;
    else if constexpr (E == Ease::InSine) return 1.0f - std::cos(t * kPi * 0.5f);
    else if constexpr (E == Ease::OutSine) return std::sin(t * kPi * 0.5f);
    else if constexpr (E == Ease::InOutSine) return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    else if constexpr (E == Ease::InQuad) return t * t;
    else if constexpr (E == Ease::OutQuad) return t * (2.0f - t);
    else if constexpr (E == Ease::InOutQuad) return Pick(t < 0.5f, 2.0f * t * t, 1.0f - 2.0f * (1.0f - t) * (1.0f - t));
    else if constexpr (E == Ease::InCubic) return t * t * t;
    else if constexpr (E == Ease::OutCubic) { float u = 1.0f - t; return 1.0f - u * u * u; }
    else if constexpr (E == Ease::InOutCubic) {
        const float u = 1.0f - t;
        return Pick(t < 0.5f, 4.0f * t * t * t, 1.0f - 4.0f * u * u * u);
    }
    else if constexpr (E == Ease::InQuart) return t * t * t * t;
    else if constexpr (E == Ease::OutQuart) { float u = 1.0f - t; return 1.0f - u * u * u * u; }
    else if constexpr (E == Ease::InOutQuart) {
        const float u = 1.0f - t;
        return Pick(t < 0.5f, 8.0f * t * t * t * t, 1.0f - 8.0f * u * u * u * u);
    }
    else if constexpr (E == Ease::InQuint) return t * t * t * t * t;
    else if constexpr (E == Ease::OutQuint) { float u = 1.0f - t; return 1.0f - u * u * u * u * u; }
    else if constexpr (E == Ease::InOutQuint) {
        const float u = 1.0f - t;
        return Pick(t < 0.5f, 16.0f * t * t * t * t * t, 1.0f - 16.0f * u * u * u * u * u);
    }
    else if constexpr (E == Ease::InExpo) return std::pow(2.0f, 10.0f * t - 10.0f);
    else if constexpr (E == Ease::OutExpo) return 1.0f - std::pow(2.0f, -10.0f * t);
    else if constexpr (E == Ease::InOutExpo)
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    else if constexpr (E == Ease::InCirc) return 1.0f - std::sqrt(1.0f - t * t);
    else if constexpr (E == Ease::OutCirc) { float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    else if constexpr (E == Ease::InOutCirc) {
        if (t < 0.5f) { float u = 2.0f * t; return (1.0f - std::sqrt(1.0f - u * u)) * 0.5f; }
        float u = -2.0f * t + 2.0f;
        return (std::sqrt(1.0f - u * u) + 1.0f) * 0.5f;
    }
    else if constexpr (E == Ease::InBack) {
        float s = a != 0 ? a : kDefaultBackOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    else if constexpr (E == Ease::OutBack) {
        float s = a != 0 ? a : kDefaultBackOvershoot;
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    else if constexpr (E == Ease::InOutBack) {
        float s = (a != 0 ? a : kDefaultBackOvershoot) * 1.525f;
        if (t < 0.5f) { float u = 2.0f * t; return u * u * ((s + 1.0f) * u - s) * 0.5f; }
        float u = 2.0f * t - 2.0f;
        return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
    }
    else if constexpr (E == Ease::InElastic) return InElastic(t, a, p != 0 ? p : 0.3f);
    else if constexpr (E == Ease::OutElastic) return OutElastic(t, a, p != 0 ? p : 0.3f);
    else if constexpr (E == Ease::InOutElastic) {
        float per = p != 0 ? p : 0.45f;
        return t < 0.5f ? InElastic(2.0f * t, a, per) * 0.5f
                        : OutElastic(2.0f * t - 1.0f, a, per) * 0.5f + 0.5f;
    }
    else if constexpr (E == Ease::InBounce) return 1.0f - OutBounce(1.0f - t);
    else if constexpr (E == Ease::OutBounce) return OutBounce(t);
    else if constexpr (E == Ease::InOutBounce)
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    else return t;
}

// Whether the curve reads `a` or `p`.
constexpr bool TakesParameters(Ease e) {
    return e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack || e == Ease::InElastic ||
           e == Ease::OutElastic || e == Ease::InOutElastic;
}

// Calls f(std::integral_constant<Ease, E>{}) for the curve `e` names.
template <class F>
inline decltype(auto) Dispatch(Ease e, F&& f) {
#define WOBBLE_EASE_CASE(name) \
    case Ease::name: return f(std::integral_constant<Ease, Ease::name>{});
    switch (e) {
        WOBBLE_EASE_CASE(Linear)
        WOBBLE_EASE_CASE(InSine) WOBBLE_EASE_CASE(OutSine) WOBBLE_EASE_CASE(InOutSine)
        WOBBLE_EASE_CASE(InQuad) WOBBLE_EASE_CASE(OutQuad) WOBBLE_EASE_CASE(InOutQuad)
        WOBBLE_EASE_CASE(InCubic) WOBBLE_EASE_CASE(OutCubic) WOBBLE_EASE_CASE(InOutCubic)
        WOBBLE_EASE_CASE(InQuart) WOBBLE_EASE_CASE(OutQuart) WOBBLE_EASE_CASE(InOutQuart)
        WOBBLE_EASE_CASE(InQuint) WOBBLE_EASE_CASE(OutQuint) WOBBLE_EASE_CASE(InOutQuint)
        WOBBLE_EASE_CASE(InExpo) WOBBLE_EASE_CASE(OutExpo) WOBBLE_EASE_CASE(InOutExpo)
        WOBBLE_EASE_CASE(InCirc) WOBBLE_EASE_CASE(OutCirc) WOBBLE_EASE_CASE(InOutCirc)
        WOBBLE_EASE_CASE(InBack) WOBBLE_EASE_CASE(OutBack) WOBBLE_EASE_CASE(InOutBack)
        WOBBLE_EASE_CASE(InElastic) WOBBLE_EASE_CASE(OutElastic) WOBBLE_EASE_CASE(InOutElastic)
        WOBBLE_EASE_CASE(InBounce) WOBBLE_EASE_CASE(OutBounce) WOBBLE_EASE_CASE(InOutBounce)
        WOBBLE_EASE_CASE(Custom)
    }
#undef WOBBLE_EASE_CASE
    return f(std::integral_constant<Ease, Ease::Linear>{});
}

}  // namespace engine::ease_curve
