// A thin wrapper over a skeleton: the world one when set, else the UI one.
// Calls return the wrapper so they can be chained.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace Pylo::Runtime {

class SpineAnim : public engine::Component {
public:
    using Complete = std::function<void()>;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // may be empty
    engine::Ref<engine::SkeletonGraphic> skeletonUI;
    float mixDuration = 0.333f;

    // The skeleton in use (null when neither is set or has data).
    engine::SkeletonPlayer* Player() const;
    engine::AnimationState* AnimationState() const;
    engine::Skeleton* GetSkeleton() const;

    // Track 0; `complete` runs each time the entry completes (every cycle
    // when looping).
    SpineAnim* SetSpineAnimation(const std::string& anim, bool loop, Complete complete = nullptr);
    SpineAnim* SetSpineAnimation(int track, const std::string& anim, bool loop, Complete complete = nullptr);
    // Queued after the current entry.
    SpineAnim* AddSpineAnimation(const std::string& anim, bool loop, float delay);
    SpineAnim* AddSpineAnimation(int track, const std::string& anim, bool loop, float delay);
    // Skin by name, slots back to the setup pose, and posed from the state now.
    SpineAnim* SetSkin(const std::string& skinName);
    // Every track fades to empty over mixDuration.
    SpineAnim* ClearAllSpineAnimation();
    SpineAnim* ClearSpineAnimation(int track);
    // Tints the UI skeleton.
    SpineAnim* SetColor(engine::Color color);
    SpineAnim* SetPosition(engine::Vec3 position);
    // Mirrors by negating the local x scale.
    SpineAnim* FlipX();
    SpineAnim* SetActive(bool active);

    engine::SkeletonAnimation* GetSkeletonAnimation() const { return skeletonAnimation.Get(); }
    engine::SkeletonGraphic* GetSkeletonGraphic() const { return skeletonUI.Get(); }
};

}  // namespace Pylo::Runtime
