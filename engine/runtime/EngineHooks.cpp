#include "engine/runtime/EngineHooks.h"

#include "engine/core/Time.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void InstallEngineHooks() {
    World& w = World::Get();
    // Contacts from last frame's moves, then touches reach the UI and the
    // colliders before any Update reads them.
    w.AddHook(FramePhase::Input, [] {
        Physics2D::Simulate();
        EventSystem::Process();
    });
    w.AddHook(FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // Pictures only the old scene showed go with it (the next visit makes them
    // again), and the freed pages go back to the system.
    w.AddHook(FramePhase::SceneChange, [] {
        if (SpriteRegistry::Global().ReleaseUnused() == 0) return;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

}  // namespace engine
