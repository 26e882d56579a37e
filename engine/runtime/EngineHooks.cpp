#include "engine/runtime/EngineHooks.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace engine {

void InstallEngineHooks() {
    World& w = World::Get();
    w.AddHook(FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

}  // namespace engine
