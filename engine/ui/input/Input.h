// Touches, the mouse as the first finger, the back key and pinch, as the game
// reads them each frame. The app (and the play-script driver) feed raw events
// through InputFeed between frames; the first read in a frame commits them,
// so every reader in one frame sees the same state. Positions are screen
// pixels from the bottom-left corner.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled, Cancelled = Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};  // since the previous frame
    Vec2 rawStartPosition{};
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;   // seconds since the touch last changed
    int tapCount = 1;
};

enum class KeyCode { None, Escape, Back = Escape, Space, Return };

class Input {
public:
    static int touchCount();
    // Touches in the order they began; an index out of range gives a default
    // (ended) touch rather than garbage.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Button 0 is the first finger (the one that went down while no other
    // was down); other buttons never press.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Where the first finger is or last was.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();

    static bool GetKeyDown(KeyCode key);
    static bool backPressed() { return GetKeyDown(KeyCode::Escape); }

    // Change of the distance between the first two fingers this frame in
    // pixels, plus the wheel (one notch = kWheelPinchPixels); > 0 spreads.
    static float PinchDelta();
    static constexpr float kWheelPinchPixels = 40;

    // Screen pixels <-> the 1080 x 1920 reference canvas, letterboxed into
    // the current Screen (origin bottom-left on both).
    static Vec2 ScreenToReference(Vec2 screen);
    static Vec2 ReferenceToScreen(Vec2 reference);
    static float ReferenceScale();
    static constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

    // Tests: no touches, nothing pending.
    static void Reset();
};

class InputFeed {
public:
    // Began adds a finger, Moved moves it, Ended/Canceled lifts it (a
    // Stationary push just states the position). A lift queued in the frame
    // the finger went down is held for the next frame, so a quick tap is
    // still seen as down and then up. Unknown fingers that move or lift
    // are ignored.
    static void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void SetBackPressed();
    static void AddWheel(float notches);
};

}  // namespace engine
