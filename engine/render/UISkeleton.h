// Draws the SkeletonGraphic of its object inside a UI canvas, in the UI's
// draw order. Skeleton units are the canvas units of the object's rectangle,
// with the skeleton's origin at the rectangle's pivot.
#pragma once

#include <memory>

#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UISkeleton : public Graphic {
public:
    UISkeleton() : Graphic(Kind::Skeleton) { raycastTarget = false; }
    SkeletonGraphic* source() const;
    bool Raycast(Vec2) override { return false; }
};

// Adds a SkeletonGraphic and its UI drawer to `o`.
SkeletonGraphic* AddUISkeleton(Object* o, std::shared_ptr<const SkeletonData> data);

}  // namespace engine
