#include "app/PointerGate.h"

#include <fmt/format.h>

#include "app/ServiceOverlay.h"
#include "engine/core/Log.h"
#include "engine/ui/input/Input.h"

namespace app {

namespace {
constexpr int kFinger = 0;
}

void PointerGate::Down(engine::Vec2 at) {
    if (down_ || held_) return;
    if (overlay_.Press(at)) {
        // Said in the log so a script that taps under an ad can tell why nothing happened.
        engine::Log::Info(fmt::format("A press at ({:.0f}, {:.0f}) went to what covers the game", at.x, at.y));
        return;
    }
    down_ = true;
    engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Began, at);
}

void PointerGate::Move(engine::Vec2 at) {
    if (down_) engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Moved, at);
}

void PointerGate::Up(engine::Vec2 at) {
    if (!down_) return;
    down_ = false;
    engine::InputFeed::PushTouch(kFinger, engine::TouchPhase::Ended, at);
}

}  // namespace app
