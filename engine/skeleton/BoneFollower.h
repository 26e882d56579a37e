// Keeps its object on a bone of a skeleton: a head on the body's neck, face
// parts on the head. Put the follower's object under the skeleton's object;
// every LateUpdate it takes the bone's skeleton-space position (and, when
// asked, rotation and scale) as its local placement, so it sees the pose of
// the same frame.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {

class BoneFollower : public Component {
public:
    BoneFollower() = default;
    BoneFollower(SkeletonPlayer* source, std::string bone) : source(source), boneName(std::move(bone)) {}

    Ref<SkeletonPlayer> source;
    std::string boneName;
    bool followRotation = true;
    bool followScale = false;

    // Places the object now; false when the source or bone is missing.
    bool Follow();
    void LateUpdate() override { Follow(); }
};

}  // namespace engine
