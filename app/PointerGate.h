// The one door a press from outside the game comes through, whether a mouse
// click on the desktop or a tap of a play script: whatever the phone's
// services show over the game (a full-screen ad, the consent form, a banner
// or MREC) takes the press first, and then the whole gesture stays away from
// the game.
#pragma once

#include "engine/core/Math.h"

namespace app {

class ServiceOverlay;

class PointerGate {
public:
    explicit PointerGate(ServiceOverlay& overlay) : overlay_(overlay) {}
    // Screen points (pixels, origin bottom-left).
    void Down(engine::Vec2 at);
    void Move(engine::Vec2 at);
    void Up(engine::Vec2 at);
    // The game holds the finger (a press the overlay did not take).
    bool down() const { return down_; }
    // While the window still shows the last scene's picture after a scene
    // change, a new press lands nowhere: what it would reach is not on screen.
    // A finger already down goes on as it began.
    void SetScreenHeld(bool held) { held_ = held; }

private:
    ServiceOverlay& overlay_;
    bool down_ = false;
    bool held_ = false;
};

}  // namespace app
