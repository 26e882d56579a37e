/*
 * Feeds made-up fingers, wheel turns and back presses into InputFeed, runs a frame, and checks
 * what Input then reports. State carries over from step to step within a test, so each block of
 * pushes relies on the fingers left by the block before it. The last test follows a touch further,
 * from the screen to a drag handler on a canvas image.
 */
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using enginetest::UITest;

TEST_F(UITest, TouchPhasesAcrossFrames) {
    InputFeed::PushTouch(3, TouchPhase::Began, {10, 10});
    InputFeed::PushTouch(3, TouchPhase::Ended, {10, 10});  // a tap inside one frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // the lift waited a frame
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // out of range: harmless

    InputFeed::PushTouch(1, TouchPhase::Began, {100, 100});
    Frame();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputFeed::PushTouch(2, TouchPhase::Began, {300, 100});  // a second finger is not the mouse
    // Two moves in one frame fold into one touch: the delta runs from the last frame's (100, 100)
    // to (120, 110), so it is (20, 10) and not the last step's (10, 5).
    InputFeed::PushTouch(1, TouchPhase::Moved, {110, 105});
    InputFeed::PushTouch(1, TouchPhase::Moved, {120, 110});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 10));
    EXPECT_EQ(Input::mousePosition(), Vec3(120, 110, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The fingers spread: pinch is the distance change.
    InputFeed::PushTouch(2, TouchPhase::Moved, {400, 110});
    Frame();
    // Finger 1 rests at (120, 110), so the new distance is 400 - 120 = 280; the old one was about
    // 180.3, which makes a pinch of about 99.7.
    EXPECT_NEAR(Input::PinchDelta(), 280 - Vec2::Distance({120, 110}, {300, 100}), 1e-3f);
    InputFeed::PushTouch(1, TouchPhase::Canceled, {120, 110});
    InputFeed::AddWheel(-1);
    InputFeed::SetBackPressed();
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::PinchDelta(), -Input::kWheelPinchPixels);  // the pair broke up; the wheel counts
    Frame();
    EXPECT_FALSE(Input::backPressed());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));  // finger 2 does not become the mouse

    // Moves and lifts of unknown fingers are ignored.
    InputFeed::PushTouch(9, TouchPhase::Moved, {1, 1});
    InputFeed::PushTouch(9, TouchPhase::Ended, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(UITest, DragDeltaInCanvasUnitsOnAScaledScreen) {
    engine::Screen::SetSize(2160, 3840);  // canvas scaled by 2
    // Sums the deltas of the whole drag, so the result does not depend on how many drag events the
    // move is split into.
    struct Follower : Component, IDragHandler, IBeginDragHandler {
        Vec2 moved{};
        void OnBeginDrag(PointerEventData&) override {}
        void OnDrag(PointerEventData& e) override { moved += e.canvasDelta; }
    };
    auto* canvas = MakeCanvas("Canvas");
    auto* card = MakeImage("card", canvas->gameObject(), {0, 0});
    auto* f = card->gameObject()->AddComponent<Follower>();
    // The centre of the 2160 x 3840 screen, where the card lies. The move of 100 pixels is divided
    // by the scale of 2, giving 50 canvas units.
    InputFeed::PushTouch(0, TouchPhase::Began, {1080, 1920});
    Frame();
    InputFeed::PushTouch(0, TouchPhase::Moved, {1180, 1920});
    Frame();
    EXPECT_NEAR(f->moved.x, 50, 1e-3f);
}
