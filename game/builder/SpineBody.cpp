/*
 * Plays a body's idle animation and switches its skin through the skeletons found below its
 * object.
 */
#include "game/builder/SpineBody.h"

#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonPlayer.h"

void SpineBody::PlayAnim() {
    auto* sk = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!sk || !sk->valid()) return;
    sk->state().SetAnimation(0, animName, true);
}

bool SpineBody::SetSkin(const std::string& skinName) {
    bool any = false;
    for (auto* sk : gameObject()->GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
        if (!sk->valid() || !sk->skeleton().data().FindSkin(skinName)) continue;
        sk->skeleton().SetSkin(skinName);
        // Slots keep the old skin's attachments until they return to the setup pose, so this must
        // follow SetSkin.
        sk->skeleton().SetSlotsToSetupPose();
        sk->Refresh();
        any = true;
    }
    return any;
}
