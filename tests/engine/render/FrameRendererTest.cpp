#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

namespace {

class Frame : public enginetest::WorldTest {};

Color At(const Canvas& c, int x, int y) { return PixelToColor(c.Target().At(x, y)); }

// On a wide and on a narrow screen the design is letterboxed: black bars,
// the camera's background only inside the design area, and no interface
// picture spills into a bar, even one laid out past the canvas edge.
TEST_F(Frame, AScreenOfAnotherShapeShowsTheDesignBetweenBars) {
    auto* cam = Object::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color{1, 0, 0, 1};
    auto* canvas = Object::Create("Canvas")->AddComponent<UICanvas>();
    canvas->FitRoot();
    // A green strip along the bottom, reaching 2000 units past both sides.
    auto* strip = Object::Create("Strip", canvas->gameObject());
    auto* rt = strip->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetSizeDelta({5080, 200});
    rt->SetAnchoredPosition({0, 100});
    strip->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    World::Get().Step(1.0f / 60);

    struct Case {
        int w, h;
        int barX, barY;     // a pixel in a bar (target rows from the top)
        int insideX, insideY;  // a pixel of the design above the strip
        int stripX, stripY;    // a pixel of the strip inside the design
    } cases[] = {
        {400, 200, 10, 100, 200, 50, 200, 195},   // wide: bars left and right
        {200, 600, 100, 10, 100, 300, 100, 460},  // narrow: bars above and below
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        FrameRenderer r(nullptr);
        Canvas target(c.w, c.h);
        r.Render(target);
        EXPECT_EQ(At(target, c.barX, c.barY).r, 0) << c.w << "x" << c.h;
        EXPECT_EQ(At(target, c.barX, c.barY).g, 0) << "the strip stays out of the bar";
        EXPECT_EQ(At(target, c.insideX, c.insideY).r, 1) << c.w << "x" << c.h;
        EXPECT_EQ(At(target, c.stripX, c.stripY).g, 1) << c.w << "x" << c.h;
    }
    Screen::Reset();
}

}  // namespace
