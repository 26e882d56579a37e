// Component base that owns a Skeleton and its AnimationState and advances
// them every frame: Update() runs state.Update(dt), Apply and
// UpdateWorldTransform, so LateUpdate readers (bone followers, the renderer)
// see this frame's pose. The draw list is in skeleton space; the renderer
// places it with the object's transform.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/skeleton/AnimationState.h"

namespace engine {

class SkeletonPlayer : public Component {
public:
    explicit SkeletonPlayer(std::shared_ptr<const SkeletonData> data = nullptr);

    // Replaces the data: a new skeleton in its setup pose and an empty state
    // (the old state's entries are dropped without events).
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return skeleton_ != nullptr; }
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

    // Valid once data is set.
    Skeleton& skeleton() { return *skeleton_; }
    AnimationState& state() { return *state_; }
    Skeleton* GetSkeleton() { return skeleton_.get(); }
    AnimationState* GetState() { return state_.get(); }

    // Draw order among world sprites and skeletons.
    int sortingOrder = 0;
    // Advance with real time instead of game time (frozen-clock screens).
    bool useUnscaledTime = false;

    // Poses the skeleton from the state now, without advancing time (after a
    // skin change, a track time change).
    void Refresh();
    const DrawList* drawList() const { return skeleton_ ? &skeleton_->drawList() : nullptr; }

    void Update() override;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

// A skeleton in the world.
class SkeletonAnimation : public SkeletonPlayer {
public:
    using SkeletonPlayer::SkeletonPlayer;
};

// A skeleton drawn on a UI canvas, in canvas units. Sizing to a RectTransform
// comes with the UI module; until then it places like a world skeleton.
class SkeletonGraphic : public SkeletonPlayer {
public:
    using SkeletonPlayer::SkeletonPlayer;
};

}  // namespace engine
