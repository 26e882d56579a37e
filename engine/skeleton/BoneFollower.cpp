/*
 * Copies a bone's world placement into the object's local transform, keeping local z, so the
 * skeleton's UpdateWorldTransform must have run for the current pose first.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/Transform.h"

namespace engine {

bool BoneFollower::Follow() {
    if (!source || !source->valid()) return false;
    const Bone* bone = source->skeleton().FindBone(boneName);
    if (!bone) return false;
    Transform& t = transform();
    Vec2 p = bone->world.Translation();
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    if (followRotation) {
        Vec3 e = t.localEulerAngles();
        // A mirrored skeleton turns its bones the other way round.
        e.z = bone->world.Determinant() < 0 ? bone->world.RotationX() - 180 : bone->world.RotationX();
        t.SetLocalEulerAngles(e);
    }
    if (followScale) {
        // The mirror sign goes on x alone and pairs with the 180 degrees taken off the rotation
        // above.
        float flip = bone->world.Determinant() < 0 ? -1.0f : 1.0f;
        t.SetLocalScale({bone->world.ScaleX() * flip, bone->world.ScaleY(), t.localScale().z});
    }
    return true;
}

}  // namespace engine
