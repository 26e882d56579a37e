// Keyframed animation of a skeleton: timelines of bone rotate / translate /
// scale, slot attachment switches and slot colours. Values are relative to the
// setup pose (rotation and translation add, scale multiplies), except colours
// and attachments, which are absolute.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Easing from one key to the next.
struct Curve {
    enum class Kind : unsigned char { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points; the ends are fixed at (0,0) and (1,1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    static constexpr Curve Linear() { return {}; }
    static constexpr Curve Stepped() { return {Kind::Stepped}; }
    static constexpr Curve Bezier(float x1, float y1, float x2, float y2) {
        return {Kind::Bezier, x1, y1, x2, y2};
    }
    // Handy presets for authored motion.
    static constexpr Curve EaseInOut() { return Bezier(0.42f, 0, 0.58f, 1); }
    static constexpr Curve EaseOut() { return Bezier(0, 0, 0.58f, 1); }
    static constexpr Curve EaseIn() { return Bezier(0.42f, 0, 1, 1); }

    // Progress 0..1 between two keys -> eased progress.
    float Apply(float t) const;
};

enum class TimelineKind : unsigned char { Rotate, Translate, Scale, Attachment, Color };

struct Keyframe {
    Keyframe() = default;
    Keyframe(float t, std::initializer_list<float> values, Curve c = {}) : time(t), curve(c) {
        int i = 0;
        for (float x : values)
            if (i < 4) v[i++] = x;
    }

    float time = 0;
    // Rotate: v[0] degrees. Translate/Scale: v[0], v[1]. Color: r, g, b, a.
    float v[4] = {0, 0, 0, 0};
    Curve curve;  // towards the next key
};

struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = -1;  // bone index, or slot index for Attachment / Color
    std::vector<Keyframe> frames;  // sorted by time
    // Attachment timelines: the attachment name per key ("" hides the slot).
    std::vector<std::string> names;

    // Value at time t into out[0..3]; before the first key holds the first,
    // after the last holds the last.
    void Sample(float t, float out[4]) const;
    // Key index in effect at time t (stepped lookup), -1 before the first key.
    int KeyAt(float t) const;
};

struct Animation {
    std::string name;
    float duration = 0;
    // A deque, so the reference AddTimeline returns stays valid while more
    // timelines are added.
    std::deque<Timeline> timelines;

    // Builder helpers; each returns the new timeline so keys can be appended.
    Timeline& AddTimeline(TimelineKind kind, int target);
};

}  // namespace engine
