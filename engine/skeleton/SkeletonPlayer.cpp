/*
 * Creates and drops the skeleton and its animation state as a pair, so testing skeleton_ alone
 * guards both in Refresh and Update.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/core/Time.h"

namespace engine {

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const SkeletonData> data) { SetData(std::move(data)); }

void SkeletonPlayer::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_.reset();
    skeleton_.reset();
    // Null data leaves both pointers empty, which turns Refresh and Update into no-ops.
    if (!data_) return;
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
}

void SkeletonPlayer::Refresh() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonPlayer::Update() {
    if (!skeleton_) return;
    state_->Update(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    Refresh();
}

}  // namespace engine
