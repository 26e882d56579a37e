// The display the game draws to, in pixels. The app sets it when the window
// opens or resizes; headless runs keep the portrait phone default. Screen
// coordinates have their origin at the bottom-left corner, y up.
//
// The game is laid out for one portrait design of 1080 x 1920. On a screen of
// another shape the design is letterboxed: scaled to fit whole, centred, with
// bars beside or above and below it. The world camera and every canvas draw
// inside that area only.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kDesignWidth = 1080, kDesignHeight = 1920;

    static int width() { return width_; }
    static int height() { return height_; }
    // Ignores non-positive sizes (a minimised window), keeping the last one.
    static void SetSize(int w, int h) {
        if (w > 0 && h > 0) {
            width_ = w;
            height_ = h;
        }
    }
    static void Reset() { width_ = 1080; height_ = 1920; }

    // Screen pixels per design unit.
    static float DesignScale() {
        return std::min(static_cast<float>(width_) / kDesignWidth, static_cast<float>(height_) / kDesignHeight);
    }
    // The bottom-left corner of the design area, in pixels (the bars' size).
    static Vec2 DesignOffset() {
        const float s = DesignScale();
        return {(static_cast<float>(width_) - kDesignWidth * s) * 0.5f,
                (static_cast<float>(height_) - kDesignHeight * s) * 0.5f};
    }
    // The design area's size in pixels.
    static Vec2 DesignSize() { return Vec2{kDesignWidth, kDesignHeight} * DesignScale(); }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
