/*
 * Records a frame as a flat list of DrawCommands in drawing order. Begin has to come first, since
 * it sets the size that the unclipped state is derived from. Each command copies the clip in force
 * when it is added, so later pushes and pops do not affect it and a backend needs no clip stack.
 */
#include "engine/gfx/FrameDrawList.h"

namespace engine {

void FrameDrawList::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    // clear() keeps the vector's capacity, so later frames can reuse the storage.
    commands_.clear();
    clipStack_.clear();
    ResetClip();
}

void FrameDrawList::Clear(const Color& c) {
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = DrawCommand::Kind::Clear;
    cmd.tint = c;
    cmd.clip = clip_;
}

void FrameDrawList::FillRect(const RectF& r, const Color& c) {
    // Rectangles that would show nothing are left out of the list.
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    DrawCommand& cmd = commands_.emplace_back();
    cmd.kind = DrawCommand::Kind::Solid;
    cmd.u0 = r.x;
    cmd.v0 = r.y;
    cmd.u1 = r.x + r.w;
    cmd.v1 = r.y + r.h;
    cmd.tint = c;
    cmd.clip = clip_;
}

// Commands are made in place at the end of the list (a fresh command each,
// as if made apart), and the unused ones dropped again.
void FrameDrawList::DrawSprite(const Sprite& s, const Affine2D& m, const Color& tint) {
    if (!DrawCommand::Sprite(s, m, tint, clip_, commands_.emplace_back())) commands_.pop_back();
}

void FrameDrawList::DrawSpriteFilled(const Sprite& s, const Affine2D& m, const Color& tint, const FillAmount& fill) {
    if (!DrawCommand::Filled(s, m, tint, fill, clip_, commands_.emplace_back())) commands_.pop_back();
}

void FrameDrawList::DrawSliced(const Sprite& s, const RectF& dest, const Color& tint, const Affine2D& post) {
    const size_t at = commands_.size();
    // Makes room for the largest possible panel, then trims to the count returned. The pieces fill
    // from the front, so the trim drops just the unused ones.
    commands_.resize(at + 9);
    const int n = DrawCommand::Sliced(s, dest, tint, post, clip_, commands_.data() + at);
    commands_.resize(at + size_t(n));
}

void FrameDrawList::DrawGlyphRun(const GlyphRun& run, const Affine2D& boxToTarget, float alpha) {
    if (alpha <= 0) return;
    for (const GlyphRun::Quad& q : run.quads) {
        // Skips glyphs that are fully transparent once faded.
        if (q.color.a * alpha <= 0) continue;
        DrawCommand& cmd = commands_.emplace_back();
        cmd.kind = DrawCommand::Kind::Quad;
        cmd.texture = run.pages[q.page];
        cmd.u0 = float(q.rect.x);
        cmd.v0 = float(q.rect.y);
        cmd.u1 = float(q.rect.x + q.rect.w);
        cmd.v1 = float(q.rect.y + q.rect.h);
        cmd.clamp = q.rect;
        // Moves the glyph from its place on the page to its place in the box: with rect.x = 100
        // and q.x = 10 the shift is -90, so page column 100 lands on box column 10.
        cmd.toTarget = boxToTarget * Affine2D::Translate(float(q.x - q.rect.x), float(q.y - q.rect.y));
        cmd.tint = q.color;
        // Fading alpha alone is enough, because the tint is a straight-alpha colour.
        cmd.tint.a *= alpha;
        cmd.clip = clip_;
    }
}

void FrameDrawList::PushClip(const RectI& r) {
    clipStack_.push_back(clip_);
    clip_ = Intersect(clip_, r);
}

void FrameDrawList::PopClip() {
    // An unmatched pop reopens the whole target.
    if (clipStack_.empty()) {
        ResetClip();
        return;
    }
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

void FrameDrawList::ResetClip() { clip_ = {0, 0, width_, height_}; }

}  // namespace engine
