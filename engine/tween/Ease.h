// Easing curves for tweens. Every curve maps 0 to exactly 0 and 1 to exactly 1,
// so a finished tween never lands a hair short of its end value.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Custom,  // a caller-supplied curve (Tween::SetEase(function))
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultBackOvershoot = 1.70158f;

// Evaluates `ease` at t (clamped to 0..1). `overshootOrAmplitude` is the Back
// overshoot or the Elastic amplitude, `period` the Elastic period; 0 picks the
// usual default for the curve. Custom evaluates as Linear here.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);

// Readable name ("OutQuad"), for logs and editor data.
const char* EaseName(Ease ease);

}  // namespace engine
