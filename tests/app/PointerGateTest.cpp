// Presses while the window shows a frame held back from the last scene.
#include "app/PointerGate.h"

#include <gtest/gtest.h>

#include "app/ServiceOverlay.h"
#include "engine/gfx/Text.h"
#include "engine/ui/input/Input.h"

namespace {

TEST(PointerGate, APressOnAHeldFrameLandsNowhereButAFingerDownGoesOn) {
    engine::Input::Reset();
    engine::BoxTextRasterizer rasterizer;
    engine::TextCache text(&rasterizer);
    app::ServiceOverlay overlay(text);  // no services: it takes no press
    app::PointerGate gate(overlay);

    gate.SetScreenHeld(true);
    gate.Down({100, 100});
    EXPECT_FALSE(gate.down());
    gate.Up({100, 100});

    // A finger that went down on a shown frame keeps its gesture through a hold.
    gate.SetScreenHeld(false);
    gate.Down({100, 100});
    EXPECT_TRUE(gate.down());
    gate.SetScreenHeld(true);
    gate.Move({120, 100});
    gate.Up({120, 100});
    EXPECT_FALSE(gate.down());
    engine::Input::Reset();
}

}  // namespace
