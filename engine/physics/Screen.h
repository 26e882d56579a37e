// The display the game draws to, in pixels. The app sets it when the window
// opens or resizes; headless runs keep the portrait phone default. Screen
// coordinates have their origin at the bottom-left corner, y up.
#pragma once

namespace engine {

class Screen {
public:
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

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
