// Alpha, touch blocking and interactivity for a whole subtree. Nested groups
// multiply their alpha and AND their flags, up to and including a group that
// ignores its parents. A disabled group component has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect For(const Object* o);
    // The same for o, knowing what its parent gets: a walk down the tree
    // adds each level once instead of climbing to the root for every object.
    static Effect Under(const Effect& parent, const Object* o);
};

}  // namespace engine
