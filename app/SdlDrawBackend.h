// Draws a frame's draw list through SDL's renderer: every picture becomes a
// texture once (the first time it is drawn) and stays on the renderer while
// its bitmap lives; each frame only sends quads. Works on any SDL renderer,
// accelerated or the software one.
//
// What reaches the renderer is only what shows: commands hidden under a
// later opaque full-screen picture are skipped, geometry is cut to its clip
// rectangle before it is sent (no vertex lies off the target), and opaque
// pictures are copied without blending. Textures are kept in the target's
// own pixel layout, so a software renderer copies them without converting.
//
// On a software renderer a picture drawn at another size, turn or tint is
// resampled as the software canvas samples it (from a halved copy of the
// picture when shrunk to under half its size, so it reads a few times fewer
// texels and shows a little smoother), into a texture of its size on
// screen, and copied from there pixel for pixel: once while it
// stands still, every frame while it moves (SDL's own stretch of a blended
// picture goes through two temporary surfaces, several times slower than
// the canvas's sampler). SDL's software triangle filler also reads past the
// end of a texture's pixels, so nothing turned goes to it as geometry.
// Resampled copies live in streaming textures of rounded sizes, written in
// place and handed from one copy to the next. A picture that moves (drawn
// at a place or turn it did not have last frame) gets no copy: the canvas's
// sampler draws it straight into the renderer's target pixels, over what
// SDL has drawn under it, so a dancing limb costs one sampling of the
// pixels it shows and nothing more. What lies under the first moving
// picture of each tile is kept from the frame that drew it and taken back
// while the commands under it stay the same: a still stage under dancing
// limbs is drawn by SDL once, not every frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx/FrameDrawList.h"

namespace app {

class SdlDrawBackend {
public:
    // targetFormat: the pixel format of what the renderer draws into (0: the
    // window's, or RGBA32 when the renderer has no window). target: the
    // surface a software renderer made with SDL_CreateSoftwareRenderer draws
    // into (a window's software renderer draws into the window's surface,
    // found without it), so moving pictures can be drawn straight into it.
    explicit SdlDrawBackend(SDL_Renderer* renderer, Uint32 targetFormat = 0, SDL_Surface* target = nullptr);
    ~SdlDrawBackend();
    SdlDrawBackend(const SdlDrawBackend&) = delete;
    SdlDrawBackend& operator=(const SdlDrawBackend&) = delete;

    // Draws the list onto the renderer's target (the caller presents).
    void Draw(const engine::FrameDrawList& list);
    // The target lost what it showed (a new window surface, an expose):
    // the next frame is drawn whole.
    void Invalidate() { fullRedraw_ = true; }

    // Pictures currently held as textures, and uploads since the start.
    size_t textureCount() const { return textures_.size(); }
    uint64_t uploads() const { return uploads_; }
    // Resampled pictures held (software renderer), and how many were made.
    size_t resampledCount() const { return resampled_.size(); }
    uint64_t resamples() const { return resamples_; }
    // Moving pictures drawn straight into the target since the start, and
    // the bytes of every copy the window holds beside the textures (resampled
    // copies, halved copies, the canvases they are drawn on).
    uint64_t directDraws() const { return directDraws_; }
    size_t heldCopyBytes() const;
    // Target pixels drawn since the start (a software renderer draws only
    // the tiles that changed).
    uint64_t drawnPixels() const { return drawnPixels_; }
    // Of those, pixels taken back as they lay under a moving picture last
    // time (SDL drew nothing there under it) since the start.
    uint64_t takenBackPixels() const { return takenBackPixels_; }

private:
    // The pixels a row holds: [x0, x1) from its left edge.
    struct RowSpan {
        int16_t x0, x1;
    };
    struct Held {
        std::weak_ptr<const engine::Bitmap> owner;  // expired: the picture is gone
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every texel fully covers
        uint32_t revision = 0;  // the bitmap's when it was uploaded
        uint64_t serial = 0;    // this upload's number: what a frame's fingerprint names
        // Halved copies (half, quarter, ...), made the first time the picture
        // is resampled at under half its size.
        std::vector<std::shared_ptr<const engine::Bitmap>> smaller;
        // Where each texel row holds pixels, for the picture and each halved
        // copy, made the first time one is resampled.
        std::vector<std::vector<RowSpan>> rowsAt;
    };
    // A corner on its way to the renderer: target pixels, texels.
    struct Corner {
        float x, y, u, v;
    };
    Held* TextureFor(const std::shared_ptr<const engine::Bitmap>& bmp);
    Held Upload(const engine::Bitmap& bmp);
    // Clear texels take their neighbours' colour, since pictures are filtered.
    SDL_Texture* MakeTexture(const engine::Bitmap& bmp, bool opaque);
    // How one command reaches the renderer this frame.
    struct Planned {
        uint32_t index = 0;           // in the list
        engine::RectI clip;           // its clip on the target
        engine::RectI bounds;         // the pixels it may touch, inside the clip
        const Held* held = nullptr;
        SDL_Texture* copy = nullptr;  // its resampled copy, drawn at copyRect
        SDL_Rect copyRect{};
        uint32_t spans = 0, spanCount = 0;  // its copy's rows in spans_ (none: its bounds are all it may touch)
        int32_t direct = -1;  // drawn straight into the target: its command in directs_
        bool firstInTile = false;  // the first drawn straight into some tile
        uint64_t hash = 0;
    };
    // Software renderer: a scaled, turned, tinted or radial quad gets its
    // resampled copy (false: it goes as geometry).
    bool PrepareResampled(const engine::DrawCommand& cmd, Held& held, Planned& plan);
    // The command as drawn from the smallest halved copy of its picture that
    // still has a texel or more per target pixel both ways, when its sampled
    // region lies on that copy's texel edges (an atlas neighbour never bleeds
    // in). A picture shrunk further reads a few times fewer texels.
    // Returns the copy's level (0: the picture itself).
    int FromSmallerCopy(Held& held, engine::DrawCommand& local);
    static const std::vector<RowSpan>& RowsAt(Held& held, int level, const engine::Bitmap& bmp);
    // The pixels a software renderer draws into, when moving pictures can go
    // straight into them (32-bit, the list's size, no render target).
    SDL_Surface* DirectTarget(int width, int height) const;
    // Plans the command to be drawn straight into the target: the level it
    // samples and where each row may touch.
    void PlanDirect(const engine::DrawCommand& cmd, Held& held, Planned& plan, int x0, int y0, int w, int h);
    void DrawDirect(const Planned& p, const engine::RectI& clip);
    void Plan(const engine::FrameDrawList& list);
    static uint64_t Fingerprint(const engine::DrawCommand& cmd, const Planned& plan);
    void FindChanges(int width, int height);
    void DrawPlanned(const engine::DrawCommand& cmd, const Planned& p, const engine::RectI& area, int width, int height);
    void ListReaching(int width, int height);
    void ReleaseStaleResampled();
    // The first command that shows: the last one covering the whole target
    // with opaque pixels (nothing before it can be seen).
    size_t FirstShown(const engine::FrameDrawList& list);
    void Flush();
    void SetClip(const engine::RectI& clip, int width, int height);
    void AddQuad(const engine::DrawCommand& cmd, float texW, float texH);
    void AddRadial(const engine::DrawCommand& cmd, float texW, float texH);
    // A convex polygon cut to the current clip, as a fan of triangles.
    void AddPolygon(const Corner* corners, int n, SDL_Color color, float texW, float texH);
    void ReleaseGone();

    SDL_Renderer* renderer_;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_RGBA32;  // with alpha, in the target's channel order
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_RGBA32;   // for pictures without any
    bool softwareRenderer_ = false;
    std::unordered_map<const engine::Bitmap*, Held> textures_;
    uint64_t uploads_ = 0;
    // One resampled picture: what it was made from, placed relative to its
    // whole-pixel rectangle on screen.
    struct ResampleKey {
        const engine::Bitmap* bitmap;
        float u0, v0, u1, v1, a, b, c, d, tx, ty, fill;
        int w, h;
        uint32_t tint;
        int radial;  // 0, or 1 + origin * 2 + clockwise
        bool operator==(const ResampleKey&) const = default;
    };
    struct ResampleHash {
        size_t operator()(const ResampleKey& k) const;
    };
    struct Resampled {
        std::weak_ptr<const engine::Bitmap> owner;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        uint64_t lastFrame = 0;
        std::vector<RowSpan> rows;
    };
    // texelRows: where each row of the picture drawn holds pixels (bands of
    // the copy that could only read clear texels are not sampled).
    bool MakeResampled(const engine::DrawCommand& local, const std::vector<RowSpan>& texelRows, int w, int h,
                       bool mayBeOpaque, Resampled& out);
    // A streaming texture of at least w x h for a resampled copy: a spare one
    // of its rounded size, or a new one. Retired ones wait a few frames for
    // the next copy of that size before they go.
    SDL_Texture* CopyTexture(int w, int h, bool opaque);
    void Retire(SDL_Texture* texture);
    void ReleaseSpareTextures();
    struct Spare {
        SDL_Texture* texture;
        uint64_t key;        // rounded size and format
        uint64_t retiredAt;  // frame
    };
    std::vector<Spare> spare_;
    void PlanSpans(const std::vector<RowSpan>& rows, Planned& plan);
    // The smallest rectangle holding every pixel of a planned copy inside the area.
    engine::RectI ShownPart(const Planned& p, const engine::RectI& area) const;
    std::unordered_map<ResampleKey, Resampled, ResampleHash> resampled_;
    // The keys (hashed) of the pictures drawn straight this frame and, sorted,
    // the last: one seen again where it was gets its copy.
    std::vector<size_t> seenNow_, seenLast_;
    size_t resampledPixels_ = 0;
    uint64_t resamples_ = 0;
    uint64_t frames_ = 0;
    uint64_t serials_ = 0;
    uint64_t drawnPixels_ = 0;
    uint64_t takenBackPixels_ = 0;
    uint64_t directDraws_ = 0;
    SDL_Surface* ownTarget_ = nullptr;  // given at construction
    SDL_Surface* direct_ = nullptr;     // this frame's, or none
    bool directSwapsRB_ = false;  // the target holds red in its third byte
    struct Direct {
        engine::DrawCommand cmd;  // on the target, from the level it samples
        Held* held;
        int level;  // of the copy sampled (its texel rows skip clear bands)
    };
    std::vector<Direct> directs_;
    std::vector<engine::Pixel> directPixels_;  // the target's pixels under a straight draw, kept for the next
    std::vector<SDL_Texture*> frameTextures_;  // resampled for one frame, over the budget
    std::vector<engine::Pixel> resamplePixels_;  // the canvas a copy is drawn on, kept for the next
    std::vector<RowSpan> spans_;
    // How far a moving picture reaches across rows and row boundaries, kept for the next.
    std::vector<float> reachMin_, reachMax_, edgeMin_, edgeMax_, rowMin_, rowMax_;
    std::vector<Planned> plan_;
    // Fingerprints of the target's tiles, this frame and the last.
    static constexpr int kTile = 32;
    std::vector<uint64_t> tiles_, lastTiles_;
    std::vector<engine::RectI> dirty_;
    std::vector<uint32_t> dirtyFrom_;  // each dirty area is drawn from this plan position on
    std::vector<std::vector<uint32_t>> reaching_;  // per dirty area: the plan positions that may draw in it
    std::vector<int32_t> tileArea_;               // per tile: its dirty area, or -1
    // What lies under each tile's first moving picture, kept (in the
    // target's own pixels) from the frame that drew it: a tile whose
    // commands under that picture did not change takes it back instead of
    // SDL drawing them again.
    std::vector<uint32_t> firstDirect_;  // per tile: 1 + the plan position of its first straight draw, or 0
    std::vector<uint64_t> under_;        // per tile: the fingerprint of the commands before it
    std::vector<uint64_t> keptUnder_;    // per tile: that of the pixels kept (valid where kept_)
    std::vector<uint8_t> kept_;
    std::vector<uint32_t> keptPixels_;  // the target's size
    Uint32 keptFormat_ = 0;
    // Keeps the tiles touching the part of an area given whose first straight
    // draw is the planned one (the area drawn up to it).
    void KeepUnder(size_t planned, const engine::RectI& area, int width, int height);
    void TakeBackUnder(int width);
    int lastWidth_ = -1, lastHeight_ = -1;
    bool fullRedraw_ = true;
    // The batch being gathered: one texture, one clip.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;  // an opaque texture and no vertex see-through
    engine::RectI clip_{-1, -1, -1, -1};
    std::vector<uint32_t> scratch_;
};

}  // namespace app
