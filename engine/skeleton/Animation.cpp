/*
 * Samples keyframed timelines. For a given time it finds the key at or before it, eases the
 * fraction of the way to the next key through the earlier key's curve, and blends the four values
 * by the result. The key search is binary, so frames must be sorted by time.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cubic Bezier with its ends fixed at 0 and 1, so the term for the start point drops out.
float BezierCoord(float t, float p1, float p2) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}
float BezierSlope(float t, float p1, float p2) {
    float u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}
}  // namespace

float Curve::Apply(float t) const {
    t = Clamp01(t);
    switch (kind) {
        case Kind::Linear: return t;
        case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    // Solve x(s) = t: Newton from a linear guess, bisection when it misbehaves.
    float s = t, lo = 0, hi = 1;
    for (int i = 0; i < 8; ++i) {
        float x = BezierCoord(s, cx1, cx2) - t;
        if (std::fabs(x) < 1e-6f) return BezierCoord(s, cy1, cy2);
        if (x > 0) hi = s; else lo = s;
        float dx = BezierSlope(s, cx1, cx2);
        // A nearly flat slope gives -1, which lies below lo and so forces the bisection step.
        float next = dx > 1e-6f ? s - x / dx : -1;
        s = (next > lo && next < hi) ? next : (lo + hi) * 0.5f;
    }
    for (int i = 0; i < 20 && hi - lo > 1e-6f; ++i) {
        float x = BezierCoord(s, cx1, cx2) - t;
        if (x > 0) hi = s; else lo = s;
        s = (lo + hi) * 0.5f;
    }
    return BezierCoord(s, cy1, cy2);
}

int Timeline::KeyAt(float t) const {
    // Last key whose time is <= t.
    auto it = std::upper_bound(frames.begin(), frames.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    // Gives -1 before the first key or without keys; among keys of equal time, the last one wins.
    return int(it - frames.begin()) - 1;
}

void Timeline::Sample(float t, float out[4]) const {
    if (frames.empty()) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    int i = KeyAt(t);
    if (i < 0) i = 0;
    const Keyframe& k = frames[size_t(i)];
    // Times outside the keys hold the nearest end key instead of extrapolating.
    if (size_t(i) + 1 >= frames.size() || t <= k.time) {
        std::copy(k.v, k.v + 4, out);
        return;
    }
    const Keyframe& n = frames[size_t(i) + 1];
    float span = n.time - k.time;
    float p = span > 0 ? k.curve.Apply((t - k.time) / span) : 1.0f;
    // Keys at times 1 and 3 with values 10 and 20, sampled at 2 on a linear curve, give p = 0.5
    // and 15.
    for (int c = 0; c < 4; ++c) out[c] = k.v[c] + (n.v[c] - k.v[c]) * p;
}

Timeline& Animation::AddTimeline(TimelineKind kind, int target) {
    Timeline& t = timelines.emplace_back();
    t.kind = kind;
    t.target = target;
    return t;
}

}  // namespace engine
