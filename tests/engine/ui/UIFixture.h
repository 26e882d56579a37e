/*
 * Gives UI tests a world they can step by hand, with touch input and tweens hooked into its
 * frames. A touch helper converts a canvas point to screen pixels, queues the touch and runs one
 * frame, in which the Input hook hands it to the event system. Handlers have therefore run by the
 * time the helper returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/input/Input.h"

namespace enginetest {

// A world whose frames route input, with helpers that build UI and touch it.
class UITest : public ::testing::Test {
public:
    // A fixture that overrides this must call it first, or touches are queued and no hook routes
    // them.
    void SetUp() override { Hook(); }
    void TearDown() override { Clean(); }
    // A fresh process state, for a test that runs several cases in one.
    static void Clean() { engine::ProcessState::ResetRun(); }
    // Call again after Clean() when one test runs several cases.
    static void Hook() {
        engine::World::Get().AddHook(engine::FramePhase::Input, [] { engine::EventSystem::Process(); });
        engine::World::Get().AddHook(engine::FramePhase::Tweens, [] {
            engine::Tweens::Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
        });
    }
    static void Frame(int n = 1) {
        // A fixed step keeps timing independent of the machine: three frames are 0.05 seconds.
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60.0f);
    }

    static engine::UICanvas* MakeCanvas(const char* name, int order = 0) {
        auto* o = engine::Object::Create(name);
        auto* c = o->AddComponent<engine::UICanvas>();
        c->sortingOrder = order;
        return c;
    }
    // An image centred at `pos` (canvas units from the parent's centre).
    static engine::Image* MakeImage(const char* name, engine::Object* parent, engine::Vec2 pos,
                                    engine::Vec2 size = {200, 200}) {
        auto* o = engine::Object::Create(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With the default size, an image at x -300 on a 1080 wide canvas covers x 140 to 340.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o->AddComponent<engine::Image>();
    }
    // Canvas point (reference units) -> screen, then a full press/release.
    static engine::Vec2 Screen(engine::Vec2 canvas) { return engine::Input::ReferenceToScreen(canvas); }
    static void Down(engine::Vec2 canvas, int id = 0) {
        engine::InputFeed::PushTouch(id, engine::TouchPhase::Began, Screen(canvas));
        Frame();
    }
    static void MoveTo(engine::Vec2 canvas, int id = 0) {
        engine::InputFeed::PushTouch(id, engine::TouchPhase::Moved, Screen(canvas));
        Frame();
    }
    static void Up(engine::Vec2 canvas, int id = 0) {
        engine::InputFeed::PushTouch(id, engine::TouchPhase::Ended, Screen(canvas));
        Frame();
    }
    // Takes two frames, press and release, both with finger 0.
    static void Tap(engine::Vec2 canvas) {
        Down(canvas);
        Up(canvas);
    }
};

}  // namespace enginetest
