// Draws a frame in software: the world as the main camera sees it (sprites
// and skeletons in sortingOrder, then hierarchy order), then every UI canvas
// in its draw order. The same code serves the window, screenshots and tests.
#pragma once

#include <memory>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Text.h"

namespace engine {

class FrameRenderer {
public:
    // `text` draws the labels (the app passes the real font rasteriser).
    explicit FrameRenderer(std::shared_ptr<TextRasterizer> text);
    // Renders into `target`, which stands for the whole screen.
    void Render(Canvas& target);
    TextCache& textCache() { return *textCache_; }
    // Colour behind everything when no camera is there.
    Color emptyColor = Color::Hex(0x1E1B3A);

private:
    void RenderWorld(Canvas& target);
    void RenderUI(Canvas& target);
    std::shared_ptr<TextRasterizer> text_;
    std::unique_ptr<TextCache> textCache_;
};

}  // namespace engine
