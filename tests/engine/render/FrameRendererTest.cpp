/*
 * Tests what FrameRenderer produces from a small world of cameras, sprites and canvases, at two
 * levels. One test renders to a Canvas and samples single pixels, to check the bars around the
 * design on wide and narrow screens. The other compares the draw lists that Build records, command
 * by command, while one renderer lives through a long chain of changes to the tree. Both set the
 * screen size, which is shared by the whole program, and reset it at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/gfx/Canvas.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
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
    // Red background, green strip and black bars differ in the red and green channels alone, so
    // one channel per sampled pixel tells which of them was drawn there.
    auto* cam = Object::Create("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color{1, 0, 0, 1};
    auto* canvas = Object::Create("Canvas")->AddComponent<UICanvas>();
    canvas->FitRoot();
    // A green strip along the bottom, reaching 2000 units past both sides.
    auto* strip = Object::Create("Strip", canvas->gameObject());
    auto* rt = strip->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The width is the 1080 units of the canvas plus 2000 on either side. With a height of 200 and
    // a centre at 100, the strip stands exactly on the bottom edge.
    rt->SetSizeDelta({5080, 200});
    rt->SetAnchoredPosition({0, 100});
    strip->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    World::Get().Step(1.0f / 60);

    // Rows count from the top, so the strip is at the high values. In the wide case the design
    // fills the height and row 195 of 200 is in the strip; in the narrow case a bar lies below the
    // design, so the strip is sampled at 460, well short of 600.
    struct Case {
        int w, h;
        int barX, barY;     // a pixel in a bar (target rows from the top)
        int insideX, insideY;  // a pixel of the design above the strip
        int stripX, stripY;    // a pixel of the strip inside the design
    } cases[] = {
        {400, 200, 10, 100, 200, 50, 200, 195},   // wide: bars left and right
        {200, 600, 100, 10, 100, 300, 100, 460},  // narrow: bars above and below
    };
    // The world was stepped once, before the loop, so Render itself has to fit the scene to each
    // new screen size. A new renderer per case carries nothing over from the previous shape.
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

// Compares field by field, so a field added to DrawCommand goes unchecked until it is added here
// too.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    // Compares the stored bytes, which is stricter than == for floats: 0.0 and -0.0 count as
    // different.
    auto bytes = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.kind == b.kind && a.texture == b.texture && a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 &&
           a.v1 == b.v1 && bytes(a.clamp, b.clamp) && bytes(a.toTarget, b.toTarget) && bytes(a.tint, b.tint) &&
           bytes(a.clip, b.clip) && a.radial == b.radial && bytes(a.fill.method, b.fill.method) &&
           a.fill.origin == b.fill.origin && a.fill.amount == b.fill.amount && a.fill.clockwise == b.fill.clockwise &&
           bytes(a.fillRect, b.fillRect);
}

// Order counts: the same commands in another sequence make a different list. The size check also
// keeps the index within b.
bool SameList(const FrameDrawList& a, const FrameDrawList& b) {
    if (a.Commands().size() != b.Commands().size()) return false;
    for (size_t i = 0; i < a.Commands().size(); ++i)
        if (!SameCommand(a.Commands()[i], b.Commands()[i])) return false;
    return true;
}

// The recorder remembers what it found in the tree from frame to frame; after
// every kind of change a frame records exactly what a fresh look at the tree
// records, and the change shows.
TEST_F(Frame, AFrameAfterAChangeRecordsWhatAFreshLookAtTheTreeRecords) {
    Screen::SetSize(108, 192);
    Object::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
    auto picture = std::make_shared<const Sprite>(Sprite::FromBitmap("dot", Bitmap(4, 4, PackPixel(255, 0, 0, 255))));
    auto* dot = Object::Create("Dot")->AddComponent<SpriteRenderer>();
    dot->SetSprite(picture);
    dot->pixelsPerUnit = 1;
    auto canvas = [](const char* name, int order) {
        auto* c = Object::Create(name)->AddComponent<UICanvas>();
        c->sortingOrder = order;
        return c;
    };
    auto image = [](const char* name, Object* parent, Vec2 pos, Color color) {
        auto* o = Object::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 200});
        rt->SetAnchoredPosition(pos);
        auto* img = o->AddComponent<Image>();
        img->color = color;
        return img;
    };
    UICanvas* a = canvas("A", 0);
    UICanvas* b = canvas("B", 1);
    Image* red = image("Red", a->gameObject(), {-200, 0}, {1, 0, 0, 1});
    Image* green = image("Green", a->gameObject(), {0, 0}, {0, 1, 0, 1});
    image("Blue", b->gameObject(), {200, 0}, {0, 0, 1, 1});
    auto* cells = Object::Create("Cells", a->gameObject());
    cells->AddComponent<RectTransform>()->SetSizeDelta({600, 200});
    image("Cell", cells, {0, 0}, {1, 1, 0, 1});
    // Filled in by steps of the table below and used by later ones, so both stay null until those
    // steps have run.
    Object* later = nullptr;
    SpriteRenderer* more = nullptr;

    // The steps run in order on one world and build on each other; moving or removing one can
    // break those after it. The lambdas capture the locals by reference.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a world object switched off", [&] { dot->gameObject()->SetActive(false); }},
        {"and on again", [&] { dot->gameObject()->SetActive(true); }},
        {"a world sprite switched off", [&] { dot->SetEnabled(false); }},
        {"and on again", [&] { dot->SetEnabled(true); }},
        {"a second world sprite", [&] {
             // Shares the picture with Dot but has another scale. Were the two commands equal,
             // swapping their order would leave the list the same and the ordering steps could not
             // show.
             more = Object::Create("More")->AddComponent<SpriteRenderer>();
             more->SetSprite(picture);
             more->pixelsPerUnit = 2;
         }},
        {"a world sprite's sorting order", [&] { dot->sortingOrder = 5; }},
        {"world sprites of one order, in hierarchy order", [&] { more->sortingOrder = 5; }},
        {"a world object made first among its siblings", [&] { more->transform().SetAsFirstSibling(); }},
        {"an image switched off", [&] { green->gameObject()->SetActive(false); }},
        {"an image moved to another canvas", [&] { red->transform().SetParent(&b->transform(), false); }},
        {"an image made first among its siblings", [&] { red->transform().SetAsFirstSibling(); }},
        {"a canvas switched off", [&] { b->SetEnabled(false); }},
        {"and on again", [&] { b->SetEnabled(true); }},
        {"a canvas put inside another", [&] { b->transform().SetParent(&a->transform(), false); }},
        {"a canvas inside another sorting on its own, below it", [&] {
             // Order -1 is below the 0 of canvas A, which now holds B; the next step raises it to
             // 2, above A again.
             b->overrideSorting = true;
             b->sortingOrder = -1;
         }},
        {"and above it again", [&] { b->sortingOrder = 2; }},
        {"a canvas group over a canvas", [&] { a->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
        {"the group's alpha", [&] { a->gameObject()->GetComponent<CanvasGroup>()->alpha = 0.25f; }},
        {"a mask over a picture", [&] { cells->AddComponent<RectMask2D>(); }},
        {"the mask's rectangle", [&] { cells->GetComponent<RectTransform>()->SetSizeDelta({100, 100}); }},
        {"a new root canvas", [&] { later = image("Later", canvas("C", 2)->gameObject(), {0, 300}, {1, 0, 1, 1})->gameObject(); }},
        {"a grid laying out what it holds", [&] {
             // The cell image was made 200 by 200, so a 50 by 50 grid cell has to alter its
             // command.
             auto* grid = cells->AddComponent<GridLayoutGroup>();
             grid->cellSize = {50, 50};
         }},
        {"an object gone", [&] { DestroyImmediate(later); }},
    };
    // One renderer serves all steps, since what it remembers between frames is under test; a new
    // one per step would have nothing stale to reuse.
    FrameRenderer r(nullptr);
    FrameDrawList before, now, fresh;
    Frames(1);
    r.Build(before, 108, 192);
    for (const auto& [what, change] : changes) {
        change();
        Frames(1);
        r.Build(now, 108, 192);
        // Without this check, a step that changed nothing visible would pass the comparison below
        // and prove nothing.
        EXPECT_FALSE(SameList(now, before)) << what << ": the change shows";
        DestroyImmediate(Object::Create("nudge"));  // the tree changed: the next frame looks afresh
        r.Build(fresh, 108, 192);
        EXPECT_TRUE(SameList(now, fresh)) << what;
        // Becomes the baseline for the next step, and leaves the renderer with a remembered tree
        // for that step's change to make out of date.
        r.Build(before, 108, 192);
    }
    Screen::Reset();
}

}  // namespace
