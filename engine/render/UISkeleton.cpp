/*
 * Pairs a skeleton with its UI drawer on one object; the drawer looks the skeleton up at each
 * call, storing no pointer.
 */
#include "engine/render/UISkeleton.h"

#include "engine/core/Object.h"

namespace engine {

SkeletonGraphic* UISkeleton::source() const { return gameObject()->GetComponent<SkeletonGraphic>(); }

SkeletonGraphic* AddUISkeleton(Object* o, std::shared_ptr<const SkeletonData> data) {
    auto* g = o->AddComponent<SkeletonGraphic>(std::move(data));
    if (!o->GetComponent<UISkeleton>()) o->AddComponent<UISkeleton>();
    return g;
}

}  // namespace engine
