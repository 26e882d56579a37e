// A touch target of the party map. The map's input manager picks, among the
// targets under a new touch, the one with the highest GetPiority, calls
// BeganTouch once, HoldTouch on each frame the finger rests, MoveTouch on
// each frame it moves, and EndTouch when it lifts or the touch is given up.
// MoveTouch gets the finger's screen point. A target that answers it with
// callback(false) is dropped and the
// camera pans instead.
#pragma once

#include <functional>

#include "engine/core/Math.h"

class IHitBox {
public:
    virtual ~IHitBox() = default;
    virtual int GetPiority() { return -999; }
    virtual void BeganTouch() {}
    virtual void MoveTouch(engine::Vec3 pos, const std::function<void(bool)>& callback) {}
    virtual void EndTouch() {}
    virtual void HoldTouch() {}
};
