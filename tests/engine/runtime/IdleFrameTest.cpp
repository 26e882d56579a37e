// An idle frame allocates nothing: a screen standing still (its components
// ticking, a routine waiting, a pulse tween looping, the UI routed, the
// frame recorded for the window, now and then a sweep of unused pictures)
// makes no heap allocation once warm. This
// program counts every operator new, so it holds this test alone.
#include <gtest/gtest.h>

#include "bench/alloc_counter.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/UnusedResources.h"
#include "engine/core/World.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/Text.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0, blinks = 0;
    void Start() override { StartCoroutine(Blink()); }
    void Update() override { ++ticks; }
    engine::Routine Blink() {
        for (;;) {
            co_await engine::Wait::Seconds(0.25f);
            ++blinks;
        }
    }
};

engine::Object* Widget(const char* name, engine::Object* parent, engine::Vec2 pos) {
    auto* o = engine::Object::Create(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({300, 120});
    rt->SetAnchoredPosition(pos);
    return o;
}

uint64_t AllocationsOver(int frames, const std::function<void()>& frame) {
    const uint64_t before = bench::Allocations();
    for (int i = 0; i < frames; ++i) frame();
    return bench::Allocations() - before;
}

TEST(IdleFrame, AStandingScreenAllocatesNothingOnceWarm) {
    engine::InstallEngineHooks();
    auto* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::UICanvas>();
    Ticker* ticker = nullptr;
    for (int i = 0; i < 20; ++i) {
        engine::Object* w = Widget("Button", canvas, {0, -800.0f + 80.0f * i});
        w->AddComponent<engine::Image>();
        engine::Object* label = Widget("Label", w, {0, 0});
        label->AddComponent<engine::Text>()->SetText("PLAY " + std::to_string(i));
        ticker = w->AddComponent<Ticker>();
    }
    // A glow that breathes (a label scaled so would be drawn again at each size).
    engine::Object* glow = Widget("Glow", canvas, {0, 800});
    glow->AddComponent<engine::Image>();
    engine::DOScale(glow->transform(), 1.1f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);

    engine::FrameRenderer renderer(std::make_shared<engine::BoxTextRasterizer>());
    engine::FrameDrawList list;
    auto frame = [&] {
        engine::World::Get().Step(1.0f / 60.0f);
        renderer.Build(list, 540, 960);
    };
    // Runs long enough to hold one of the frame loop's sweeps of unused pictures.
    const int frames = engine::UnusedResources::kIdleSweepFrames + 1;
    // Warm: starts run, labels are rasterised, lists reach their size.
    for (int i = 0; i < frames; ++i) frame();
    const int ticksBefore = ticker->ticks, blinksBefore = ticker->blinks;

    EXPECT_EQ(AllocationsOver(frames, frame), 0u);
    // The frames really ran: updates, the routine's waits and the tween.
    EXPECT_EQ(ticker->ticks - ticksBefore, frames);
    EXPECT_GE(ticker->blinks - blinksBefore, 7);
    EXPECT_NE(glow->transform().localScale().x, 1.0f);
    EXPECT_GT(list.Commands().size(), 20u);
    // The world goes before the process's statics, as the app tears down before exit.
    engine::ProcessState::ResetRun();
}

}  // namespace
