// Everything one frame draws, back to front: scenes record into it, then a
// backend draws it (the software canvas for screenshots and tests, SDL's
// renderer in the window). The list keeps its storage between frames.
#pragma once

#include <vector>

#include "engine/gfx/DrawCommand.h"
#include "engine/gfx/Text.h"

namespace engine {

class FrameDrawList {
public:
    // Starts a frame for a target of that size: no commands, no clip.
    void Begin(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<DrawCommand>& Commands() const { return commands_; }

    void Clear(const Color& c);
    void FillRect(const RectF& r, const Color& c);
    void DrawSprite(const Sprite& s, const Affine2D& spriteToTarget, const Color& tint = Color::White());
    void DrawSpriteFilled(const Sprite& s, const Affine2D& spriteToTarget, const Color& tint, const FillAmount& fill);
    void DrawSliced(const Sprite& s, const RectF& dest, const Color& tint = Color::White(),
                    const Affine2D& post = Affine2D::Identity());
    // A label's glyph quads; boxToTarget maps the pixels of its box, alpha
    // fades every glyph.
    void DrawGlyphRun(const GlyphRun& run, const Affine2D& boxToTarget, float alpha = 1);

    // Later commands touch only pixels inside the clip; nested clips intersect.
    void PushClip(const RectI& r);
    void PopClip();
    void ResetClip();
    const RectI& Clip() const { return clip_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<DrawCommand> commands_;
    RectI clip_;
    std::vector<RectI> clipStack_;
};

}  // namespace engine
