// Records a frame into a draw list: the world as the main camera sees it
// (sprites and skeletons in sortingOrder, then hierarchy order), then every
// UI canvas in its draw order. The same list serves the window (through
// SDL's renderer), screenshots and tests (through the software canvas).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

class SkeletonPlayer;
class Text;
struct Rect;
class SpriteRenderer;

class FrameRenderer {
public:
    // `text` draws the labels (the app passes the real font rasteriser).
    explicit FrameRenderer(std::shared_ptr<TextRasterizer> text);
    // Records the frame for a target of that size (the whole screen).
    void Build(FrameDrawList& list, int width, int height);
    // Records the frame and draws it in software into `target`.
    void Render(Canvas& target);
    TextCache& textCache() { return *textCache_; }
    const TextCache& textCache() const { return *textCache_; }
    // Colour behind everything when no camera is there.
    Color emptyColor = Color::Hex(0x1E1B3A);
    // Beside the design area on a screen of another shape.
    Color barColor = Color::Hex(0x000000);

private:
    void RenderWorld(FrameDrawList& target);
    void RenderUI(FrameDrawList& target);
    // A label as glyph quads: M maps its local plane, alpha is its groups' fade.
    void DrawLabel(FrameDrawList& target, Text& txt, const Affine2D& M, const Rect& rect, float alpha, float restScale);
    struct WorldItem {
        int order;
        size_t seq;
        SpriteRenderer* sprite;
        SkeletonPlayer* skeleton;
    };
    FrameDrawList list_;
    // The world's drawables in hierarchy order, found again only when the
    // tree changed (Object::TreeStamp): most frames move things, few add or
    // switch them.
    struct WorldDrawable {
        SpriteRenderer* sprite;
        SkeletonPlayer* skeleton;
    };
    std::vector<WorldDrawable> worldFound_;
    uint64_t worldStamp_ = 0;
    // Kept between frames, so a frame like the last one allocates nothing.
    std::vector<WorldItem> worldItems_;
    std::vector<UIDrawItem> uiItems_;
    std::shared_ptr<TextRasterizer> text_;
    std::unique_ptr<TextCache> textCache_;
};

}  // namespace engine
