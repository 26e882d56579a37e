#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/CairoText.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Text.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "tests/content/SceneFixture.h"

namespace {

using engine::DrawCommand;
using engine::FrameDrawList;

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    auto bytes = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.kind == b.kind && a.texture == b.texture && bytes(a.u0, b.u0) && bytes(a.v0, b.v0) &&
           bytes(a.u1, b.u1) && bytes(a.v1, b.v1) && bytes(a.clamp, b.clamp) && bytes(a.toTarget, b.toTarget) &&
           bytes(a.tint, b.tint) && bytes(a.clip, b.clip) && a.radial == b.radial &&
           bytes(a.fill.method, b.fill.method) && a.fill.origin == b.fill.origin &&
           bytes(a.fill.amount, b.fill.amount) && a.fill.clockwise == b.fill.clockwise && bytes(a.fillRect, b.fillRect);
}

// The first command that differs, or -1.
int FirstDifference(const FrameDrawList& a, const FrameDrawList& b) {
    const size_t n = std::min(a.Commands().size(), b.Commands().size());
    for (size_t i = 0; i < n; ++i)
        if (!SameCommand(a.Commands()[i], b.Commands()[i])) return int(i);
    return a.Commands().size() == b.Commands().size() ? -1 : int(n);
}

class SceneRecording : public contenttest::RegisteredScenesTest {
protected:
    // Plays the scene for `frames` frames; each frame is recorded as a steady
    // frame does (from what the recorder and the canvases kept of earlier
    // frames) and again after a change to the tree makes them look afresh,
    // and the two lists must match byte for byte.
    void ExpectSteadyFramesRecordAsAFreshLook(const char* scene, int frames) {
        engine::FrameRenderer r(std::make_shared<content::art::CairoTextRasterizer>());
        FrameDrawList steady, fresh;
        r.Build(steady, kW, kH);
        size_t most = 0;
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            // A label remembers the scale it was last drawn at; the second
            // recording of a frame must start from what the first one did.
            std::vector<std::pair<engine::Text*, float>> scales;
            for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) scales.emplace_back(t, t->drawnScale);
            r.Build(steady, kW, kH);
            for (auto& [t, s] : scales) t->drawnScale = s;
            engine::DestroyImmediate(engine::Object::Create("nudge"));
            r.Build(fresh, kW, kH);
            most = std::max(most, steady.Commands().size());
            const int at = FirstDifference(steady, fresh);
            ASSERT_EQ(at, -1) << scene << ", frame " << f << ": command " << at << " of "
                              << steady.Commands().size() << " / " << fresh.Commands().size();
        }
        EXPECT_GT(most, 20u) << scene << " draws";
    }
    static constexpr int kW = 540, kH = 960;
};

// Scenes full of movement: dancers' limbs, pulsing buttons, fading panels,
// scrolling lists, labels popping in.
TEST_F(SceneRecording, SteadyFramesOfMovingScenesRecordWhatAFreshLookRecords) {
    for (const char* scene : {"Home", "Gallery"}) {
        engine::SceneManager::LoadScene(scene);
        ExpectSteadyFramesRecordAsAFreshLook(scene, 150);
    }
    // The build scene walked to its dance step, a part picked on each step.
    engine::SceneManager::LoadScene("MixMonsterNormal");
    Frames(60);
    auto* screen = engine::FindObjectOfType<ScreenInGame>(true);
    ASSERT_NE(screen, nullptr);
    for (int step = 0; step < 5; ++step) {
        screen->CurrentStep()->itemIcons.at(1)->OnButtonSelectClick();
        ExpectSteadyFramesRecordAsAFreshLook("a build step", 20);
        screen->OnButtonNextClick();
        ExpectSteadyFramesRecordAsAFreshLook("a build step's change", 30);
    }
    screen->CurrentStep()->itemIcons.at(2)->OnButtonSelectClick();
    ExpectSteadyFramesRecordAsAFreshLook("the dance step", 90);
}

}  // namespace
