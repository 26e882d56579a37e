/*
 * Forwards animation, skin and tint calls to whichever skeleton is set, and does nothing when
 * there is none to use. Most calls reach the skeleton through Player(), while SetColor goes
 * straight to the UI one and the position, flip and active calls act on this component's own
 * object.
 */
#include "game/core/SpineAnim.h"

#include <utility>

#include "engine/core/Object.h"

namespace Pylo::Runtime {

engine::SkeletonPlayer* SpineAnim::Player() const {
    engine::SkeletonPlayer* p = skeletonAnimation.Get();
    // The UI skeleton is considered only when the world one is absent: a world skeleton without
    // data gives null, not the UI one.
    if (!p) p = skeletonUI.Get();
    return p && p->valid() ? p : nullptr;
}

engine::AnimationState* SpineAnim::AnimationState() const {
    engine::SkeletonPlayer* p = Player();
    return p ? p->GetState() : nullptr;
}

engine::Skeleton* SpineAnim::GetSkeleton() const {
    engine::SkeletonPlayer* p = Player();
    return p ? p->GetSkeleton() : nullptr;
}

SpineAnim* SpineAnim::SetSpineAnimation(const std::string& anim, bool loop, Complete complete) {
    return SetSpineAnimation(0, anim, loop, std::move(complete));
}

SpineAnim* SpineAnim::SetSpineAnimation(int track, const std::string& anim, bool loop, Complete complete) {
    engine::AnimationState* st = AnimationState();
    // Without a skeleton `complete` is never called, so callers must not rely on it to continue.
    if (!st) return this;
    engine::TrackEntry* e = st->SetAnimation(track, anim, loop);
    // The callback belongs to this one track entry. An empty one is not attached, because calling
    // an empty std::function throws.
    if (e && complete) e->onComplete = [complete = std::move(complete)](engine::TrackEntry&) { complete(); };
    return this;
}

SpineAnim* SpineAnim::AddSpineAnimation(const std::string& anim, bool loop, float delay) {
    return AddSpineAnimation(0, anim, loop, delay);
}

SpineAnim* SpineAnim::AddSpineAnimation(int track, const std::string& anim, bool loop, float delay) {
    if (engine::AnimationState* st = AnimationState()) st->AddAnimation(track, anim, loop, delay);
    return this;
}

SpineAnim* SpineAnim::SetSkin(const std::string& skinName) {
    engine::SkeletonPlayer* p = Player();
    if (!p) return this;
    p->skeleton().SetSkin(skinName);
    // The order matters: the slots are reset after the new skin is in place, so they take their
    // attachments from it, and Refresh comes last to show the result.
    p->skeleton().SetSlotsToSetupPose();
    p->Refresh();
    return this;
}

SpineAnim* SpineAnim::ClearAllSpineAnimation() {
    if (engine::AnimationState* st = AnimationState()) st->SetEmptyAnimations(mixDuration);
    return this;
}

SpineAnim* SpineAnim::ClearSpineAnimation(int track) {
    if (engine::AnimationState* st = AnimationState()) st->SetEmptyAnimation(track, mixDuration);
    return this;
}

SpineAnim* SpineAnim::SetColor(engine::Color color) {
    // Each UI skeleton owns its tint, so one skeleton's colour never leaks
    // into another's.
    if (engine::SkeletonGraphic* g = skeletonUI.Get())
        if (g->valid()) g->skeleton().color = color;
    return this;
}

SpineAnim* SpineAnim::SetPosition(engine::Vec3 position) {
    transform().SetPosition(position);
    return this;
}

SpineAnim* SpineAnim::FlipX() {
    engine::Vec3 s = transform().localScale();
    // This toggles instead of setting a direction: a scale of 1.5 becomes -1.5, and a second call
    // brings back 1.5.
    s.x = -s.x;
    transform().SetLocalScale(s);
    return this;
}

SpineAnim* SpineAnim::SetActive(bool active) {
    gameObject()->SetActive(active);
    return this;
}

}  // namespace Pylo::Runtime
