/*
 * Flattens the panel to zero height and tweens it back up, with the caller keeping the rest scale
 * and the tween between calls.
 */
#include "game/core/PanelPop.h"

#include "engine/ui/TweenShortcuts.h"

namespace collection {
void PopIn(engine::Transform* panel, float& restScale, engine::Tween& tween) {
    if (!panel) return;
    tween.Kill();
    // A negative restScale means it was not read yet; the y scale then serves for all three axes.
    if (restScale < 0) restScale = panel->localScale().y;
    const float h = restScale;
    engine::Vec3 s = panel->localScale();
    panel->SetLocalScale({s.x, 0, s.z});
    tween = engine::DOScale(*panel, engine::Vec3{h, h, h}, 0.2f).SetEase(engine::Ease::OutBack);
}
}  // namespace collection
