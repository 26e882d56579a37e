// What the phone's services put over the game: the full-screen ad with its
// countdown and close button, banners and MRECs in their places, the consent
// form and toasts. Drawn after the game's frame; touches that land on it do
// not reach the game.
#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/Text.h"

namespace app {

class ServiceOverlay {
public:
    explicit ServiceOverlay(engine::TextCache& text) : text_(text) {}
    void Draw(engine::FrameDrawList& target);
    // A press at a screen point (pixels, origin bottom-left). True when the
    // overlay took it (the game must not see it).
    bool Press(engine::Vec2 screen);
    // Whether anything that blocks the game is showing.
    static bool Blocking();

    // Reference-canvas boxes of the buttons (origin top-left), for tests.
    static engine::RectF CloseButton();
    static engine::RectF ConsentAccept();
    static engine::RectF ConsentDeny();

private:
    engine::TextCache& text_;
};

}  // namespace app
