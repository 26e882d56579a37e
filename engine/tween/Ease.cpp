/*
 * Turns a run-time Ease value into a call of the matching compile-time curve, or into a printable
 * name.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurve.h"

namespace engine {

float EvaluateEase(Ease ease, float t, float a, float p) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Curve does not hit the ends by itself: OutExpo at 1 would give 1 - 2^-10, about 0.999.
    if (t >= 1.0f) return 1.0f;
    return ease_curve::Dispatch(ease, [&](auto e) { return ease_curve::Curve<decltype(e)::value>(t, a, p); });
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must follow Ease; values past Custom give "?".
    static const char* const kNames[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",     "InOutQuint", "InExpo",    "OutExpo",
        "InOutExpo", "InCirc",     "OutCirc",      "InOutCirc",  "InBack",    "OutBack",
        "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce", "Custom"};
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine
