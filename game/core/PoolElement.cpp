/*
 * Returns a copy through PoolManager when its pool is still there and destroys the object
 * otherwise. The delayed form ends in the same immediate one, and the setters forward to the
 * transform.
 */
#include "game/core/PoolElement.h"

#include <exception>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/PoolManager.h"

void PoolElement::DespawnSelf() {
    try {
        // `pool` is a Ref, so a copy whose pool has since been destroyed also takes the destroy
        // branch.
        if (pool)
            PoolManager::Instance()->DespawnObject(&transform());
        else
            engine::Destroy(gameObject());
    } catch (const std::exception& e) {
        // The failure ends here as a log entry; the caller is not told.
        FrameWorkUtility::Log(e);
    }
}

void PoolElement::DespawnSelf(float delay) {
    if (delay > 0) {
        // The call may come after the component is gone, so it checks a Ref instead of using
        // `this`.
        engine::Ref<PoolElement> self(this);
        engine::Tweens::DelayedCall(
            delay,
            [self] {
                if (self) self->DespawnSelf();
            },
            true)
            .SetLink(this);
    } else {
        DespawnSelf();
    }
}

void PoolElement::SetPosition(engine::Vec3 position) { transform().SetPosition(position); }
void PoolElement::SetRotation(engine::Quat rotation) { transform().SetRotation(rotation); }
void PoolElement::SetScale(engine::Vec3 scale) { transform().SetLocalScale(scale); }
void PoolElement::SetEulerAngles(engine::Vec3 euler) { transform().SetEulerAngles(euler); }
