#include "engine/runtime/EngineHooks.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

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
}

}  // namespace engine
