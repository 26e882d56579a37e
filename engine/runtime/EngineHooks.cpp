#include "engine/runtime/EngineHooks.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/UnusedResources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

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
    // Pictures and sounds only the old scene used go with it (the next visit
    // makes them again); during play, what no screen has shown for a while.
    // The heap is trimmed some frames later, off the frame that builds the
    // new scene. (Hooks are copied each frame: they capture nothing.)
    static int trimAt = 0;
    trimAt = 0;
    w.AddHook(FramePhase::SceneChange, [] {
        UnusedResources::Run(UnusedResources::Sweep::SceneChange);
        trimAt = Time::frameCount() + UnusedResources::kTrimDelayFrames;
    });
    w.AddHook(FramePhase::EndOfFrame, [] {
        if (UnusedResources::TrimOwed() && Time::frameCount() >= trimAt) UnusedResources::Trim();
        if (Time::frameCount() % UnusedResources::kIdleSweepFrames != 0) return;
        // Panels faded out (a passed build step's picker) hold pictures nobody
        // sees. The list keeps its storage from sweep to sweep (the hook is
        // copied each frame, so it cannot hold it), and only the frame loop's
        // thread runs it.
        static std::vector<UIDrawItem> items;
        UISystem::CollectAll(items);
        for (const UIDrawItem& item : items)
            if (auto* img = dynamic_cast<Image*>(item.graphic)) img->SweepHidden(item.color.a <= 0);
        UnusedResources::Run(UnusedResources::Sweep::Idle);
    });
}

}  // namespace engine
