/*
 * Combines the enabled CanvasGroups on an object and its ancestors into one alpha and two flags,
 * either by walking up the parents or by adding one level to a parent's result.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::For(const Object* o) {
    Effect e;
    for (; o; o = o->parent()) {
        bool stop = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
            // either.
            if (!g->enabled()) return;
            e.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        });
        // Checked only after the loop over components, so sibling groups on this object still
        // count.
        if (stop) break;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::Under(const Effect& parent, const Object* o) {
    Effect own;
    bool stop = false;
    o->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
        if (!g->enabled()) return;
        own.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        own.interactable = own.interactable && g->interactable;
        own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
        stop = stop || g->ignoreParentGroups;
    });
    // With `parent` from For(o->parent()), this must agree with For(o): 0.5 here under 0.5 gives
    // 0.25, or 0.5 if a group here ignores its parents.
    if (stop) return own;
    return {own.alpha * parent.alpha, own.interactable && parent.interactable,
            own.blocksRaycasts && parent.blocksRaycasts};
}

}  // namespace engine
