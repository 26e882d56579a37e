#pragma once

#include "app/GameSession.h"

namespace app {

// The SDL window: 540 x 960 portrait by default, resizable; mouse as one
// finger, wheel and two-finger gestures as pinch, Escape as back. With a
// script, the script drives the frames and input shows in the window.
int RunDesktop(GameSession& game);

}  // namespace app
