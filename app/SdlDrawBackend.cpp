// Sections:
//   set-up            target and texture pixel formats
//   resampled copies  software renderer: pictures resampled once at their size on screen
//   straight into the target  software renderer: moving pictures sampled into its pixels
//   textures          upload (un-premultiplied, in the target's layout), lifetime
//   geometry          batches, clip, quads cut to the clip, radial fans
//   the frame         the first command that shows, then every command in order
#include "app/SdlDrawBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/gfx/Canvas.h"

namespace app {

namespace {

SDL_Color VertexColor(const engine::Color& c) {
    auto byte = [](float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Texels of this format hold red in the third byte, not the first.
bool SwapsRedAndBlue(Uint32 format) {
    return SDL_PIXELTYPE(format) == SDL_PIXELTYPE_PACKED32 && SDL_PIXELORDER(format) != SDL_PACKEDORDER_ABGR &&
           SDL_PIXELORDER(format) != SDL_PACKEDORDER_XBGR;
}

// 255 / a in 16.16, so un-premultiplying costs a multiply per channel.
const std::array<uint32_t, 256>& InverseAlpha() {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
        return t;
    }();
    return table;
}

uint32_t SwapRedAndBlue(uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

#if defined(__x86_64__) || defined(__i386__)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) inline __m256i StraightChannel(__m256i p, int shift, __m256i k) {
    const __m256i c = _mm256_and_si256(_mm256_srli_epi32(p, shift), _mm256_set1_epi32(0xFF));
    const __m256i v = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(c, k), _mm256_set1_epi32(32768)), 16);
    return _mm256_min_epu32(v, _mm256_set1_epi32(255));
}

// Eight pixels at a time, the same integer steps as one at a time (the
// table's entry for 255 leaves a channel as it is); returns how many went.
__attribute__((target("avx2"))) int StraightRowWide(const engine::Pixel* in, uint32_t* out, int n, bool swapRB) {
    const int* inverse = reinterpret_cast<const int*>(InverseAlpha().data());
    const __m256i lowByte = _mm256_set1_epi32(0xFF), middle = _mm256_set1_epi32(int(0xFF00FF00u));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        const __m256i a = _mm256_srli_epi32(p, 24);
        const __m256i k = _mm256_i32gather_epi32(inverse, a, 4);
        const __m256i r = StraightChannel(p, 0, k), g = StraightChannel(p, 8, k), b = StraightChannel(p, 16, k);
        __m256i q = _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)), _mm256_or_si256(_mm256_slli_epi32(b, 16), _mm256_slli_epi32(a, 24)));
        q = _mm256_blendv_epi8(q, p, _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));  // clear stays as it is
        if (swapRB)
            q = _mm256_or_si256(_mm256_and_si256(q, middle),
                                _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(q, lowByte), 16),
                                                _mm256_and_si256(_mm256_srli_epi32(q, 16), lowByte)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), q);
    }
    return x;
}
#endif

#if defined(__x86_64__) || defined(__i386__)
// Eight pixels at a time; returns how many went.
__attribute__((target("avx2"))) int SwappedRowWide(const uint32_t* from, uint32_t* to, int n) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15,
                                           2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), _mm256_shuffle_epi8(p, order));
    }
    return x;
}
#endif

// n pixels, red and blue swapped on the way when the two orders differ.
void CopyRow(const uint32_t* from, uint32_t* to, int n, bool swapRB) {
    if (!swapRB) {
        std::memcpy(to, from, size_t(n) * 4);
        return;
    }
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (n >= 8 && HasAvx2()) x = SwappedRowWide(from, to, n);
#endif
    for (; x < n; ++x) to[x] = SwapRedAndBlue(from[x]);
}

// A row of premultiplied pixels as SDL blends them: straight alpha; swapRB:
// red goes to the third byte.
void StraightRow(const engine::Pixel* in, uint32_t* out, int n, bool swapRB = false) {
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (n >= 8 && HasAvx2()) x = StraightRowWide(in, out, n, swapRB);
#endif
    const auto& inverse = InverseAlpha();
    for (; x < n; ++x) {
        engine::Pixel p = in[x];
        const uint32_t a = engine::PixelA(p);
        if (a != 255 && a != 0) {
            const uint32_t k = inverse[a];
            auto un = [k](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * k + 32768) >> 16)); };
            p = engine::PackPixel(un(engine::PixelR(p)), un(engine::PixelG(p)), un(engine::PixelB(p)), uint8_t(a));
        }
        out[x] = swapRB ? SwapRedAndBlue(p) : p;
    }
}

// Each texel the average of the four (premultiplied) it covers; an odd last
// column or row averages itself with its own copy.
engine::Bitmap HalfSize(const engine::Bitmap& in) {
    engine::Bitmap out((in.width + 1) / 2, (in.height + 1) / 2);
    for (int y = 0; y < out.height; ++y) {
        const engine::Pixel* a = in.Row(2 * y);
        const engine::Pixel* b = in.Row(std::min(2 * y + 1, in.height - 1));
        engine::Pixel* o = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, in.width - 1);
            const engine::Pixel p[4] = {a[x0], a[x1], b[x0], b[x1]};
            uint32_t lo = 0, hi = 0;  // (r, b) and (g, a) sums, 10 bits each lane
            for (engine::Pixel q : p) lo += q & 0xFF00FFu, hi += (q >> 8) & 0xFF00FFu;
            lo = ((lo + 0x20002u) >> 2) & 0xFF00FFu;
            hi = ((hi + 0x20002u) >> 2) & 0xFF00FFu;
            o[x] = lo | hi << 8;
        }
    }
    return out;
}

// The fraction of a radial sweep where each corner of the unit box lies,
// measured as the software canvas measures it (y down, from the origin side).
constexpr float kStartAngle[4] = {engine::kPi / 2, 0, -engine::kPi / 2, engine::kPi};  // bottom, right, top, left

}  // namespace

// ---- set-up -------------------------------------------------------------------

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer, Uint32 targetFormat, SDL_Surface* target)
    : renderer_(renderer), ownTarget_(target) {
    if (targetFormat == 0)
        if (SDL_Window* w = SDL_RenderGetWindow(renderer)) targetFormat = SDL_GetWindowPixelFormat(w);
    // Red in the third byte (ARGB) or in the first (ABGR): the textures follow.
    switch (targetFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            textureFormat_ = SDL_PIXELFORMAT_ARGB8888;
            opaqueFormat_ = targetFormat;
            break;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            textureFormat_ = SDL_PIXELFORMAT_ABGR8888;
            opaqueFormat_ = targetFormat;
            break;
        default: break;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) softwareRenderer_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawBackend::~SdlDrawBackend() {
    for (auto& [bmp, held] : textures_) SDL_DestroyTexture(held.texture);
    for (auto& [key, r] : resampled_) SDL_DestroyTexture(r.texture);
    for (SDL_Texture* t : frameTextures_) SDL_DestroyTexture(t);
    for (const Spare& t : spare_) SDL_DestroyTexture(t.texture);
}

// ---- resampled copies -----------------------------------------------------------

size_t SdlDrawBackend::ResampleHash::operator()(const ResampleKey& k) const {
    size_t h = std::hash<const void*>()(k.bitmap);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    for (float f : {k.u0, k.v0, k.u1, k.v1, k.a, k.b, k.c, k.d, k.tx, k.ty, k.fill}) mix(std::hash<float>()(f));
    mix(size_t(k.w) << 32 | size_t(unsigned(k.h)));
    mix(size_t(k.tint) << 8 | size_t(k.radial));
    return h;
}

// At most this many resampled pixels are held (64 MB): past it, quads go
// to the renderer as they are.
constexpr size_t kResampledPixelBudget = size_t(16) << 20;

bool SdlDrawBackend::PrepareResampled(const engine::DrawCommand& cmd, Held& held, Planned& plan) {
    if (!softwareRenderer_) return false;
    const engine::RectI& clip = plan.clip;
    const bool upright = !cmd.radial && cmd.toTarget.b == 0 && cmd.toTarget.c == 0;
    // Its whole-pixel rectangle on screen, inside the clip: an upright quad's
    // corners rounded as the geometry path rounds them, any other's bounds.
    const auto corners = cmd.Corners();
    float qx0 = corners[0].x, qx1 = corners[0].x, qy0 = corners[0].y, qy1 = corners[0].y;
    for (const engine::Vec2& p : corners) {
        qx0 = std::min(qx0, p.x), qx1 = std::max(qx1, p.x);
        qy0 = std::min(qy0, p.y), qy1 = std::max(qy1, p.y);
    }
    if (upright) {
        qx0 = std::round(qx0), qx1 = std::round(qx1), qy0 = std::round(qy0), qy1 = std::round(qy1);
    } else {
        qx0 = std::floor(qx0), qx1 = std::ceil(qx1), qy0 = std::floor(qy0), qy1 = std::ceil(qy1);
    }
    const int x0 = std::max(clip.x, int(qx0)), x1 = std::min(clip.x + clip.w, int(qx1));
    const int y0 = std::max(clip.y, int(qy0)), y1 = std::min(clip.y + clip.h, int(qy1));
    if (x1 <= x0 || y1 <= y0) {  // nothing shows
        plan.bounds = {};
        return true;
    }
    const int w = x1 - x0, h = y1 - y0;
    const SDL_Color c = VertexColor(cmd.tint);
    const uint32_t tint = uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
    // A picture shown pixel for pixel, untinted, is copied as it is.
    const bool wholePixels = upright && cmd.toTarget.a == 1 && cmd.toTarget.d == 1 &&
                             cmd.toTarget.tx == std::floor(cmd.toTarget.tx) && cmd.toTarget.ty == std::floor(cmd.toTarget.ty) &&
                             cmd.u0 == std::floor(cmd.u0) && cmd.v0 == std::floor(cmd.v0) && cmd.u1 == std::floor(cmd.u1) &&
                             cmd.v1 == std::floor(cmd.v1);
    if (wholePixels && tint == 0xFFFFFFFFu) return false;
    const engine::FillAmount fill = cmd.radial ? cmd.fill : engine::FillAmount{};
    const ResampleKey key{cmd.texture.get(), cmd.u0, cmd.v0, cmd.u1, cmd.v1, cmd.toTarget.a, cmd.toTarget.b,
                          cmd.toTarget.c, cmd.toTarget.d, cmd.toTarget.tx - float(x0), cmd.toTarget.ty - float(y0),
                          fill.amount, w, h, tint, cmd.radial ? 1 + fill.origin * 2 + (fill.clockwise ? 1 : 0) : 0};
    auto it = resampled_.find(key);
    if (it != resampled_.end() && it->second.owner.expired()) {
        if (it->second.texture) resampledPixels_ -= size_t(it->first.w) * size_t(it->first.h);
        Retire(it->second.texture);
        resampled_.erase(it);
        it = resampled_.end();
    }
    Resampled* r = it != resampled_.end() ? &it->second : nullptr;
    if (!r && direct_) {
        // Not drawn here last frame: it moves, so it is sampled straight
        // into the target; it gets its copy once it is seen again in place.
        const size_t seen = ResampleHash()(key);
        if (!std::binary_search(seenLast_.begin(), seenLast_.end(), seen)) {
            seenNow_.push_back(seen);
            PlanDirect(cmd, held, plan, x0, y0, w, h);
            return true;
        }
    }
    if (!r || !r->texture) {
        const bool keep = resampledPixels_ + size_t(w) * size_t(h) <= kResampledPixelBudget;
        if (upright && !keep) return false;
        engine::DrawCommand local = cmd;
        local.toTarget = engine::Affine2D::Translate(-float(x0), -float(y0)) * cmd.toTarget;
        local.clip = {0, 0, w, h};
        const int level = cmd.radial ? 0 : FromSmallerCopy(held, local);
        Resampled made;
        if (!MakeResampled(local, RowsAt(held, level, *local.texture), w, h, held.opaque && c.a == 255, made)) {
            plan.bounds = {};
            return true;
        }
        made.owner = cmd.texture;
        ++resamples_;
        if (keep) {
            resampledPixels_ += size_t(w) * size_t(h);
            if (r) *r = std::move(made);
            else r = &resampled_.emplace(key, std::move(made)).first->second;
        } else {
            frameTextures_.push_back(made.texture);  // for this frame only
            plan.copy = made.texture;
            PlanSpans(made.rows, plan);
            if (r) r->lastFrame = frames_;
            r = nullptr;
        }
    }
    if (r) {
        r->lastFrame = frames_;
        plan.copy = r->texture;
        PlanSpans(r->rows, plan);
    }
    plan.copyRect = {x0, y0, w, h};
    plan.bounds = {x0, y0, w, h};
    return true;
}

int SdlDrawBackend::FromSmallerCopy(Held& held, engine::DrawCommand& local) {
    constexpr int kMaxLevel = 4;
    const engine::Bitmap& full = *local.texture;
    const engine::Affine2D inv = local.toTarget.Inverse();
    const float step = std::min(std::hypot(inv.a, inv.b), std::hypot(inv.c, inv.d));  // texels per pixel
    int level = 0;
    while (level < kMaxLevel && step >= float(2 << level)) ++level;
    // Every edge of the readable texels on the copy's texel edges, or on the picture's.
    auto onEdges = [&full](const engine::RectI& r, int k) {
        auto fits = [k](int v, int border) { return v % k == 0 || v == border; };
        return fits(r.x, 0) && fits(r.y, 0) && fits(r.x + r.w, full.width) && fits(r.y + r.h, full.height);
    };
    while (level > 0 && !onEdges(local.clamp, 1 << level)) --level;
    if (level == 0) return 0;
    while (int(held.smaller.size()) < level) {
        const engine::Bitmap& from = held.smaller.empty() ? full : *held.smaller.back();
        held.smaller.push_back(std::make_shared<const engine::Bitmap>(HalfSize(from)));
    }
    const int k = 1 << level;
    const float kf = float(k);
    const engine::RectI& c = local.clamp;
    local.texture = held.smaller[size_t(level - 1)];
    local.clamp = {c.x / k, c.y / k, (c.x + c.w + k - 1) / k - c.x / k, (c.y + c.h + k - 1) / k - c.y / k};
    local.u0 /= kf, local.v0 /= kf, local.u1 /= kf, local.v1 /= kf;
    local.toTarget = local.toTarget * engine::Affine2D::Scale(kf, kf);
    return level;
}

const std::vector<SdlDrawBackend::RowSpan>& SdlDrawBackend::RowsAt(Held& held, int level, const engine::Bitmap& bmp) {
    if (held.rowsAt.size() <= size_t(level)) held.rowsAt.resize(size_t(level) + 1);
    std::vector<RowSpan>& rows = held.rowsAt[size_t(level)];
    if (rows.size() == size_t(bmp.height)) return rows;
    rows.resize(size_t(bmp.height));
    for (int y = 0; y < bmp.height; ++y) {
        const engine::Pixel* row = bmp.Row(y);
        int a = 0, b = bmp.width;
        while (a < b && row[a] == 0) ++a;
        while (b > a && row[b - 1] == 0) --b;
        rows[size_t(y)] = {int16_t(a), int16_t(b)};
    }
    return rows;
}

namespace {

// Draws the command band by band of its rows, each band only over the
// columns that may read a texel holding a pixel (the span of the texel rows
// it reads, two texels more each way): the canvas leaves a pixel reading
// only clear texels untouched, so the copy is that of one whole draw but for
// a row's first texel position, rounded afresh where a band cuts it (a
// sixty-thousandth of a texel: now and then a channel one step apart).
template <class Span>
void DrawBands(engine::Canvas& canvas, engine::DrawCommand cmd, const Span* texelRows, size_t rowCount, int w, int h) {
    constexpr int kBand = 8;
    const engine::Affine2D inv = cmd.toTarget.Inverse();
    const engine::RectI c = cmd.clamp;
    const int width = cmd.texture->width, height = cmd.texture->height;
    if (rowCount != size_t(height) || c.w <= 0 || c.h <= 0 || std::fabs(inv.a) < 1e-6f) {
        canvas.Draw(cmd);
        return;
    }
    const engine::RectI whole = engine::Intersect(cmd.clip, {0, 0, w, h});
    for (int y0 = whole.y; y0 < whole.y + whole.h; y0 += kBand) {
        const int y1 = std::min(whole.y + whole.h, y0 + kBand);
        // The texel rows the band reads: v at its corners, two rows more each way.
        float vMin = 1e30f, vMax = -1e30f;
        for (float px : {float(whole.x), float(whole.x + whole.w)})
            for (float py : {float(y0), float(y1)}) {
                const float v = inv.b * px + inv.d * py + inv.ty;
                vMin = std::min(vMin, v), vMax = std::max(vMax, v);
            }
        const int r0 = std::max({c.y, 0, int(std::floor(std::max(vMin, -1e6f))) - 2});
        const int r1 = std::min({c.y + c.h - 1, height - 1, int(std::floor(std::min(vMax, 1e6f))) + 2});
        int ea = width, eb = 0;
        for (int r = r0; r <= r1; ++r) {
            const Span& s = texelRows[size_t(r)];
            if (s.x1 > s.x0) ea = std::min(ea, int(s.x0)), eb = std::max(eb, int(s.x1));
        }
        ea = std::max(ea, c.x), eb = std::min(eb, c.x + c.w);
        if (eb <= ea) continue;  // nothing but clear texels
        // The pixels whose u reaches those columns, two texels more each way, at either edge of the band.
        float xMin = 1e30f, xMax = -1e30f;
        for (float u : {float(ea) - 2, float(eb) + 2})
            for (float py : {float(y0), float(y1)}) {
                const float px = (u - inv.c * py - inv.tx) / inv.a;
                xMin = std::min(xMin, px), xMax = std::max(xMax, px);
            }
        const int x0 = int(std::floor(std::max(xMin, -1e6f))) - 1, x1 = int(std::ceil(std::min(xMax, 1e6f))) + 1;
        cmd.clip = engine::Intersect({x0, y0, x1 - x0, y1 - y0}, whole);
        if (cmd.clip.w > 0 && cmd.clip.h > 0) canvas.Draw(cmd);
    }
}

}  // namespace

// Draws the command as the software canvas does (on a canvas kept from
// copy to copy) and writes it into its texture, noting where each of its
// rows has any pixels: a turned limb marks only the tiles it covers, not its
// whole bounding box. Drawn pixel for pixel, no texel is ever filtered with
// a clear neighbour, so clear texels need no colour of their own.
bool SdlDrawBackend::MakeResampled(const engine::DrawCommand& local, const std::vector<RowSpan>& texelRows, int w, int h,
                                   bool mayBeOpaque, Resampled& out) {
    engine::Bitmap target;
    target.width = w;
    target.height = h;
    target.pixels = std::move(resamplePixels_);
    target.pixels.assign(size_t(w) * size_t(h), 0);
    engine::Canvas canvas(std::move(target));
    DrawBands(canvas, local, texelRows.data(), texelRows.size(), w, h);
    engine::Bitmap& px = canvas.Target();
    out.opaque = mayBeOpaque;
    out.rows.resize(size_t(h));
    for (int y = 0; y < h; ++y) {
        const engine::Pixel* row = px.Row(y);
        int a = 0, b = w;
        while (a < w && row[a] == 0) ++a;
        while (b > a && row[b - 1] == 0) --b;
        out.rows[size_t(y)] = {int16_t(a), int16_t(b)};
        if (out.opaque) out.opaque = std::all_of(row, row + w, [](engine::Pixel p) { return engine::PixelA(p) == 255; });
    }
    out.texture = CopyTexture(w, h, out.opaque);
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, w, h};
    if (out.texture && SDL_LockTexture(out.texture, &part, &locked, &pitch) != 0) {
        engine::Log::Warning(std::string("Cannot write a texture: ") + SDL_GetError());
        SDL_DestroyTexture(out.texture);
        out.texture = nullptr;
    }
    if (out.texture) {
        const bool swap = SwapsRedAndBlue(out.opaque ? opaqueFormat_ : textureFormat_);
        for (int y = 0; y < h; ++y) {
            // A spare texture holds an older copy: what lies outside the row's
            // pixels is cleared, since the copy is blitted by rectangles.
            auto* dst = reinterpret_cast<uint32_t*>(static_cast<char*>(locked) + size_t(y) * size_t(pitch));
            const RowSpan span = out.rows[size_t(y)];
            std::fill(dst, dst + span.x0, 0u);
            StraightRow(px.Row(y) + span.x0, dst + span.x0, span.x1 - span.x0, swap);
            std::fill(dst + std::max(span.x0, span.x1), dst + w, 0u);
        }
        SDL_UnlockTexture(out.texture);
    }
    resamplePixels_ = std::move(px.pixels);
    return out.texture != nullptr;
}

// ---- straight into the target --------------------------------------------------

SDL_Surface* SdlDrawBackend::DirectTarget(int width, int height) const {
    if (!softwareRenderer_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* surface = ownTarget_;
    if (!surface)
        if (SDL_Window* w = SDL_RenderGetWindow(renderer_)) surface = SDL_GetWindowSurface(w);
    if (!surface || !surface->format || surface->w != width || surface->h != height || surface->pitch % 4 != 0)
        return nullptr;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != width || view.h != height) return nullptr;
    // Alpha (or nothing) in the fourth byte, as the canvas keeps it.
    switch (surface->format->format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_BGR888: return surface;
        default: return nullptr;
    }
}

namespace {

// How far a convex quad reaches across each row [y, y + 1) of [ya, yb):
// every edge crossing each row boundary it spans, worked out once for the
// two rows that boundary closes and opens, and the corners lying in the row
// (xMin > xMax: the row is not reached). The same arithmetic as taking each
// row on its own, edge by edge, so the same reach to the last bit.
void RowsReached(const engine::Vec2* quad, int ya, int yb, std::vector<float>& edgeMin, std::vector<float>& edgeMax,
                 float* xMin, float* xMax) {
    const int n = yb - ya;
    edgeMin.assign(size_t(n) + 1, 1e30f);
    edgeMax.assign(size_t(n) + 1, -1e30f);
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 a = quad[i], b = quad[(i + 1) % 4];
        // The boundaries y with (a.y < y) != (b.y < y): lo < y <= hi.
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        const int k0 = std::max(ya, int(std::floor(std::max(lo, -1e6f))) + 1);
        const int k1 = std::min(yb, int(std::floor(std::min(hi, 1e6f))));
        const float dx = b.x - a.x, dy = b.y - a.y;
        for (int k = k0; k <= k1; ++k) {
            const float x = a.x + dx * (float(k) - a.y) / dy;
            float& mn = edgeMin[size_t(k - ya)];
            float& mx = edgeMax[size_t(k - ya)];
            mn = std::min(mn, x), mx = std::max(mx, x);
        }
    }
    for (int r = 0; r < n; ++r) {
        xMin[r] = std::min(edgeMin[size_t(r)], edgeMin[size_t(r) + 1]);
        xMax[r] = std::max(edgeMax[size_t(r)], edgeMax[size_t(r) + 1]);
    }
    for (int i = 0; i < 4; ++i) {
        // A corner lies in rows y <= corner.y <= y + 1 (two when on a boundary).
        const float cy = quad[i].y;
        if (!(cy >= float(ya) && cy <= float(yb))) continue;
        const int r0 = std::max(ya, int(std::ceil(cy)) - 1), r1 = std::min(yb - 1, int(std::floor(cy)));
        for (int y = r0; y <= r1; ++y) {
            xMin[y - ya] = std::min(xMin[y - ya], quad[i].x);
            xMax[y - ya] = std::max(xMax[y - ya], quad[i].x);
        }
    }
}

}  // namespace

void SdlDrawBackend::PlanDirect(const engine::DrawCommand& cmd, Held& held, Planned& plan, int x0, int y0, int w, int h) {
    Direct d{cmd, &held, 0};
    d.cmd.clip = plan.clip;
    d.level = cmd.radial ? 0 : FromSmallerCopy(held, d.cmd);
    const std::shared_ptr<const engine::Bitmap> plain = d.cmd.texture;
    const std::vector<RowSpan>& texelRows = RowsAt(held, d.level, *plain);
    // Where its rows may touch: each run of a few texel rows holding pixels
    // (a texel more each way for the filter, inside what it samples) placed
    // on the target, so a turned limb marks its own shape, not its box.
    plan.spans = uint32_t(spans_.size());
    plan.spanCount = uint32_t(h);
    spans_.resize(spans_.size() + size_t(h));  // value-initialised: empty rows
    RowSpan* rows = spans_.data() + plan.spans;
    const engine::RectI& c = d.cmd.clamp;
    const int r0 = std::max({c.y, 0, int(std::floor(d.cmd.v0)) - 1});
    const int r1 = std::min({c.y + c.h, plain->height, int(std::ceil(d.cmd.v1)) + 1});
    constexpr int kRun = 8;
    bool any = false;
    rowMin_.assign(size_t(h), 1e30f);
    rowMax_.assign(size_t(h), -1e30f);
    for (int r = r0; r < r1; r += kRun) {
        int ea = c.x + c.w, eb = c.x;
        for (int k = r; k < std::min(r1, r + kRun); ++k) {
            const RowSpan s = texelRows[size_t(k)];
            const int a = std::max(int(s.x0), c.x), b = std::min(int(s.x1), c.x + c.w);
            if (b > a) ea = std::min(ea, a), eb = std::max(eb, b);
        }
        const float u0 = std::max(d.cmd.u0, float(ea - 1)), u1 = std::min(d.cmd.u1, float(eb + 1));
        const float v0 = std::max(d.cmd.v0, float(r - 1)), v1 = std::min(d.cmd.v1, float(std::min(r1, r + kRun) + 1));
        if (u1 <= u0 || v1 <= v0) continue;
        const engine::Vec2 poly[4] = {d.cmd.toTarget.Apply({u0, v0}), d.cmd.toTarget.Apply({u1, v0}),
                                      d.cmd.toTarget.Apply({u1, v1}), d.cmd.toTarget.Apply({u0, v1})};
        float top = poly[0].y, bottom = poly[0].y;
        for (const engine::Vec2& q : poly) top = std::min(top, q.y), bottom = std::max(bottom, q.y);
        const int ya = std::max(y0, int(std::floor(top))), yb = std::min(y0 + h, int(std::ceil(bottom)) + 1);
        if (yb <= ya) continue;
        reachMin_.resize(size_t(yb - ya));
        reachMax_.resize(size_t(yb - ya));
        RowsReached(poly, ya, yb, edgeMin_, edgeMax_, reachMin_.data(), reachMax_.data());
        // A run reaching only past the left or right edge adds nothing to
        // its rows (its pixels, a pixel more each way, would all lie outside).
        const float left = float(x0 - 1), right = float(x0 + w + 1);
        for (int y = ya; y < yb; ++y) {
            const float a = reachMin_[size_t(y - ya)], b = reachMax_[size_t(y - ya)];
            if (!(b >= a) || !(b > left) || !(a < right)) continue;
            float& lo = rowMin_[size_t(y - y0)];
            float& hi = rowMax_[size_t(y - y0)];
            lo = std::min(lo, a), hi = std::max(hi, b);
            any = true;
        }
    }
    // Whole pixels once per row, a pixel more each way: the same as taking
    // every run's reach to whole pixels and joining them.
    for (int y = 0; y < h && any; ++y) {
        const float a = rowMin_[size_t(y)], b = rowMax_[size_t(y)];
        if (!(b >= a)) continue;
        const int sa = std::clamp(int(std::floor(a)) - 1 - x0, 0, w), sb = std::clamp(int(std::ceil(b)) + 1 - x0, 0, w);
        rows[y] = {int16_t(sa), int16_t(sb)};
    }
    if (!any) {  // nothing but clear texels
        spans_.resize(plan.spans);
        plan.spans = plan.spanCount = 0;
        plan.bounds = {};
        return;
    }
    plan.direct = int32_t(directs_.size());
    directs_.push_back(std::move(d));
    plan.copyRect = {x0, y0, w, h};
    plan.bounds = {x0, y0, w, h};
    ++directDraws_;
}

// The target's pixels under the picture are taken out, the picture is laid
// over them as the software canvas lays it, and they go back: band by band
// of rows, only the columns its rows may touch (the canvas draws nowhere
// else), turned into the canvas's channel order on the way.
void SdlDrawBackend::DrawDirect(const Planned& p, const engine::RectI& clip) {
    const engine::RectI part = ShownPart(p, clip);
    if (part.w <= 0 || part.h <= 0) return;
    Flush();
    SDL_RenderFlush(renderer_);  // what lies under it is drawn first
    const bool lock = SDL_MUSTLOCK(direct_);
    if (lock && SDL_LockSurface(direct_) != 0) return;
    const Direct& d = directs_[size_t(p.direct)];
    auto* base = static_cast<char*>(direct_->pixels);
    const size_t pitch = size_t(direct_->pitch);
    auto targetRow = [&](int y) { return reinterpret_cast<uint32_t*>(base + size_t(y) * pitch); };
    engine::Bitmap under;
    under.width = part.w;
    under.height = part.h;
    under.pixels = std::move(directPixels_);
    // Only the pixels under the picture are read, each after it is copied in.
    if (under.pixels.size() < size_t(part.w) * size_t(part.h)) under.pixels.resize(size_t(part.w) * size_t(part.h));
    engine::Canvas canvas(std::move(under));
    engine::Bitmap& px = canvas.Target();
    engine::DrawCommand local = d.cmd;
    local.toTarget = engine::Affine2D::Translate(-float(part.x), -float(part.y)) * d.cmd.toTarget;
    constexpr int kBand = 4;
    for (int y0 = 0; y0 < part.h; y0 += kBand) {
        const int y1 = std::min(part.h, y0 + kBand);
        int a = part.w, b = 0;
        for (int y = y0; y < y1; ++y) {
            const RowSpan s = spans_[p.spans + uint32_t(part.y + y - p.copyRect.y)];
            if (s.x1 <= s.x0) continue;
            a = std::min(a, p.copyRect.x + s.x0 - part.x), b = std::max(b, p.copyRect.x + s.x1 - part.x);
        }
        a = std::max(a, 0), b = std::min(b, part.w);
        if (b <= a) continue;
        for (int y = y0; y < y1; ++y) CopyRow(targetRow(part.y + y) + part.x + a, px.Row(y) + a, b - a, directSwapsRB_);
        local.clip = {a, y0, b - a, y1 - y0};
        canvas.Draw(local);
        for (int y = y0; y < y1; ++y) CopyRow(px.Row(y) + a, targetRow(part.y + y) + part.x + a, b - a, directSwapsRB_);
    }
    if (lock) SDL_UnlockSurface(direct_);
    directPixels_ = std::move(px.pixels);
}

void SdlDrawBackend::KeepUnder(size_t planned, const engine::RectI& area, int width, int height) {
    if (area.w <= 0 || area.h <= 0) return;
    const int cols = (width + kTile - 1) / kTile;
    const int c0 = area.x / kTile, c1 = (area.x + area.w - 1) / kTile;
    const int r0 = area.y / kTile, r1 = (area.y + area.h - 1) / kTile;
    bool locked = false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const size_t i = size_t(r) * size_t(cols) + size_t(c);
            if (firstDirect_[i] != planned + 1 || (kept_[i] && keptUnder_[i] == under_[i])) continue;
            if (!locked) {
                Flush();
                SDL_RenderFlush(renderer_);  // the tile as it stands under the picture
                if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
                keptPixels_.resize(size_t(width) * size_t(height));
                locked = true;
            }
            const engine::RectI t = engine::Intersect({c * kTile, r * kTile, kTile, kTile}, {0, 0, width, height});
            const auto* base = static_cast<const char*>(direct_->pixels);
            for (int y = t.y; y < t.y + t.h; ++y)
                std::memcpy(keptPixels_.data() + size_t(y) * size_t(width) + size_t(t.x),
                            base + size_t(y) * size_t(direct_->pitch) + size_t(t.x) * 4, size_t(t.w) * 4);
            kept_[i] = 1;
            keptUnder_[i] = under_[i];
        }
    if (locked && SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
}

// Areas drawn from a later command get back what lay under it.
void SdlDrawBackend::TakeBackUnder(int width) {
    if (!direct_) return;
    bool locked = false;
    for (size_t k = 0; k < dirty_.size(); ++k) {
        if (!dirtyFrom_[k]) continue;
        if (!locked) {
            SDL_RenderFlush(renderer_);
            if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
            locked = true;
        }
        const engine::RectI& a = dirty_[k];
        takenBackPixels_ += uint64_t(a.w) * uint64_t(a.h);
        auto* base = static_cast<char*>(direct_->pixels);
        for (int y = a.y; y < a.y + a.h; ++y)
            std::memcpy(base + size_t(y) * size_t(direct_->pitch) + size_t(a.x) * 4,
                        keptPixels_.data() + size_t(y) * size_t(width) + size_t(a.x), size_t(a.w) * 4);
    }
    if (locked && SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
}

size_t SdlDrawBackend::heldCopyBytes() const {
    size_t bytes = (resampledPixels_ + resamplePixels_.capacity() + directPixels_.capacity() + keptPixels_.capacity()) *
                   sizeof(engine::Pixel);
    for (const auto& [bmp, held] : textures_)
        for (const auto& c : held.smaller) bytes += c->pixels.size() * sizeof(engine::Pixel);
    return bytes;
}

SDL_Texture* SdlDrawBackend::CopyTexture(int w, int h, bool opaque) {
    // Rounded up to 32 px, so a turning limb's copies of a few pixels more or
    // less share their textures.
    const int tw = (w + 31) & ~31, th = (h + 31) & ~31;
    const Uint32 format = opaque ? opaqueFormat_ : textureFormat_;
    const uint64_t key = uint64_t(tw) << 48 | uint64_t(th) << 32 | format;
    SDL_Texture* tex = nullptr;
    for (size_t i = spare_.size(); i-- > 0;)
        if (spare_[i].key == key) {
            tex = spare_[i].texture;
            spare_[i] = spare_.back();
            spare_.pop_back();
            break;
        }
    if (!tex) tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, tw, th);
    if (!tex) {
        engine::Log::Warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return tex;
}

void SdlDrawBackend::Retire(SDL_Texture* texture) {
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0) return;
    spare_.push_back({texture, uint64_t(tw) << 48 | uint64_t(th) << 32 | format, frames_});
}

// A spare texture no copy asked for in a few frames goes.
void SdlDrawBackend::ReleaseSpareTextures() {
    constexpr uint64_t kSpareFrames = 4;
    size_t kept = 0;
    for (const Spare& t : spare_) {
        if (t.retiredAt + kSpareFrames < frames_) SDL_DestroyTexture(t.texture);
        else spare_[kept++] = t;
    }
    spare_.resize(kept);
}

engine::RectI SdlDrawBackend::ShownPart(const Planned& p, const engine::RectI& area) const {
    const engine::RectI copy{p.copyRect.x, p.copyRect.y, p.copyRect.w, p.copyRect.h};
    const engine::RectI in = engine::Intersect(copy, area);
    if (in.w <= 0 || in.h <= 0 || !p.spanCount) return in;
    int x0 = in.x + in.w, x1 = in.x, y0 = in.y + in.h, y1 = in.y;
    for (int y = in.y; y < in.y + in.h; ++y) {
        const RowSpan& span = spans_[p.spans + uint32_t(y - copy.y)];
        const int a = std::max(in.x, copy.x + span.x0), b = std::min(in.x + in.w, copy.x + span.x1);
        if (b <= a) continue;
        x0 = std::min(x0, a), x1 = std::max(x1, b);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x1 <= x0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlDrawBackend::PlanSpans(const std::vector<RowSpan>& rows, Planned& plan) {
    plan.spans = uint32_t(spans_.size());
    plan.spanCount = uint32_t(rows.size());
    spans_.insert(spans_.end(), rows.begin(), rows.end());
}

// A resampled picture not drawn in the last frame goes, so only the ones
// on screen stay.
void SdlDrawBackend::ReleaseStaleResampled() {
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (it->second.lastFrame + 1 < frames_ || it->second.owner.expired()) {
            if (it->second.texture) resampledPixels_ -= size_t(it->first.w) * size_t(it->first.h);
            Retire(it->second.texture);
            it = resampled_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- textures ---------------------------------------------------------------------

SdlDrawBackend::Held SdlDrawBackend::Upload(const engine::Bitmap& bmp) {
    Held held;
    held.opaque = std::all_of(bmp.pixels.begin(), bmp.pixels.end(), [](engine::Pixel p) { return engine::PixelA(p) == 255; });
    held.texture = MakeTexture(bmp, held.opaque);
    if (held.texture) {
        ++uploads_;
        held.serial = ++serials_;
    }
    return held;
}

SDL_Texture* SdlDrawBackend::MakeTexture(const engine::Bitmap& bmp, bool opaque) {
    const Uint32 format = opaque ? opaqueFormat_ : textureFormat_;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, bmp.width, bmp.height);
    if (!tex) {
        engine::Log::Warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // SDL blends straight alpha, the pictures are premultiplied: undo it, and
    // give fully clear texels their neighbours' colour so filtering at a
    // picture's edge does not darken it.
    const int w = bmp.width, h = bmp.height;
    scratch_.resize(size_t(w) * size_t(h));
    // White coverage (glyph pages): straight, every texel is white at its
    // alpha, the clear ones too, so nothing needs a neighbour's colour.
    const bool coverage = std::all_of(bmp.pixels.begin(), bmp.pixels.end(), [](engine::Pixel p) {
        return (p & 0xFFFFFFu) == (p >> 24) * 0x010101u;
    });
    if (coverage) {
        for (size_t i = 0; i < scratch_.size(); ++i) scratch_[i] = (bmp.pixels[i] & 0xFF000000u) | 0xFFFFFFu;
        SDL_UpdateTexture(tex, nullptr, scratch_.data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    }
    for (int y = 0; y < h; ++y) StraightRow(bmp.Row(y), scratch_.data() + size_t(y) * size_t(w), w);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (engine::PixelA(bmp.At(x, y)) != 0) continue;
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || engine::PixelA(bmp.At(nx, ny)) == 0) continue;
                    uint32_t q = scratch_[size_t(ny) * size_t(w) + size_t(nx)];
                    r += engine::PixelR(q);
                    g += engine::PixelG(q);
                    b += engine::PixelB(q);
                    ++n;
                }
            if (n) scratch_[size_t(y) * size_t(w) + size_t(x)] = engine::PackPixel(uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 0);
        }
    if (SwapsRedAndBlue(format))
        for (uint32_t& p : scratch_) p = SwapRedAndBlue(p);
    SDL_UpdateTexture(tex, nullptr, scratch_.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

SdlDrawBackend::Held* SdlDrawBackend::TextureFor(const std::shared_ptr<const engine::Bitmap>& bmp) {
    auto it = textures_.find(bmp.get());
    if (it != textures_.end()) {
        if (!it->second.owner.expired()) {
            if (it->second.revision == bmp->revision) return &it->second;
            // A picture that grew (a glyph atlas page): the copy goes up again.
        }
        // Otherwise the old picture died and a new one took its address.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    if (bmp->Empty()) return nullptr;
    Held held = Upload(*bmp);
    if (!held.texture) return nullptr;
    held.owner = bmp;
    held.revision = bmp->revision;
    return &textures_.emplace(bmp.get(), held).first->second;
}

void SdlDrawBackend::ReleaseGone() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- geometry -----------------------------------------------------------------------

void SdlDrawBackend::Flush() {
    if (!indices_.empty()) {
        // Opaque pictures replace what is under them: the cheap copy.
        if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void SdlDrawBackend::SetClip(const engine::RectI& clip, int width, int height) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= width && clip.y + clip.h >= height) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

void SdlDrawBackend::AddQuad(const engine::DrawCommand& cmd, float texW, float texH) {
    auto corners = cmd.Corners();
    const float us[4] = {cmd.u0, cmd.u1, cmd.u1, cmd.u0}, vs[4] = {cmd.v0, cmd.v0, cmd.v1, cmd.v1};
    Corner quad[4];
    for (size_t i = 0; i < 4; ++i) quad[i] = {corners[i].x, corners[i].y, us[i], vs[i]};
    const SDL_Color color = VertexColor(cmd.tint);
    if (cmd.kind != engine::DrawCommand::Kind::Solid && (cmd.toTarget.b != 0 || cmd.toTarget.c != 0)) {
        AddPolygon(quad, 4, color, texW, texH);
        return;
    }
    // An upright quad covers whole pixels, as the software canvas does (a pixel
    // whose centre lies inside). It also keeps neighbouring slices of a panel
    // edge to edge: renderers that turn upright quads into rectangle copies
    // round each one on its own and would leave a seam.
    for (Corner& c : quad) c.x = std::round(c.x), c.y = std::round(c.y);
    // Cut to the clip as a rectangle, corners in their order, so a renderer
    // still sees the two triangles of one rectangle.
    const float x0 = float(clip_.x), y0 = float(clip_.y), x1 = float(clip_.x + clip_.w), y1 = float(clip_.y + clip_.h);
    const float ax = quad[0].x, bx = quad[1].x, ay = quad[0].y, by = quad[3].y;
    if (std::max(ax, bx) <= x0 || std::min(ax, bx) >= x1 || std::max(ay, by) <= y0 || std::min(ay, by) >= y1) return;
    if (ax == bx || ay == by) return;
    for (Corner& c : quad) {
        const float x = std::clamp(c.x, x0, x1), y = std::clamp(c.y, y0, y1);
        c.u = cmd.u0 + (x - ax) / (bx - ax) * (cmd.u1 - cmd.u0);
        c.v = cmd.v0 + (y - ay) / (by - ay) * (cmd.v1 - cmd.v0);
        c.x = x, c.y = y;
    }
    const int base = int(vertices_.size());
    for (const Corner& c : quad) vertices_.push_back({{c.x, c.y}, color, {c.u / texW, c.v / texH}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    if (color.a < 255) batchOpaque_ = false;
}

// Cuts the polygon to the clip one side at a time (Sutherland-Hodgman),
// texture coordinates following along the cut edges, then sends it as a
// fan. A quad cut by a rectangle has at most eight corners.
void SdlDrawBackend::AddPolygon(const Corner* in, int n, SDL_Color color, float texW, float texH) {
    constexpr int kMax = 16;
    Corner a[kMax], b[kMax];
    int count = std::min(n, kMax);
    std::copy(in, in + count, a);
    const float x0 = float(clip_.x), y0 = float(clip_.y), x1 = float(clip_.x + clip_.w), y1 = float(clip_.y + clip_.h);
    float minX = a[0].x, maxX = a[0].x, minY = a[0].y, maxY = a[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, a[i].x), maxX = std::max(maxX, a[i].x);
        minY = std::min(minY, a[i].y), maxY = std::max(maxY, a[i].y);
    }
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return;  // nothing inside
    if (minX < x0 || maxX > x1 || minY < y0 || maxY > y1) {
        // Side k keeps points with sign * (coordinate - edge) >= 0.
        const struct { bool onX; float edge; float sign; } sides[4] = {
            {true, x0, 1}, {true, x1, -1}, {false, y0, 1}, {false, y1, -1}};
        Corner* src = a;
        Corner* dst = b;
        for (const auto& side : sides) {
            int out = 0;
            for (int i = 0; i < count && out < kMax - 1; ++i) {
                const Corner& p = src[i];
                const Corner& q = src[(i + 1) % count];
                const float dp = side.sign * ((side.onX ? p.x : p.y) - side.edge);
                const float dq = side.sign * ((side.onX ? q.x : q.y) - side.edge);
                if (dp >= 0) dst[out++] = p;
                if ((dp >= 0) != (dq >= 0)) {
                    const float t = dp / (dp - dq);
                    Corner c{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
                    // The cut lands exactly on the edge, whatever the rounding.
                    (side.onX ? c.x : c.y) = side.edge;
                    dst[out++] = c;
                }
            }
            count = out;
            std::swap(src, dst);
            if (count < 3) return;
        }
        if (src != a) std::copy(src, src + count, a);
    }
    const int base = int(vertices_.size());
    for (int i = 0; i < count; ++i) vertices_.push_back({{a[i].x, a[i].y}, color, {a[i].u / texW, a[i].v / texH}});
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    if (color.a < 255) batchOpaque_ = false;
}

// The swept part of the box as a fan from its centre: the start edge, every
// corner the sweep passes, the end edge.
void SdlDrawBackend::AddRadial(const engine::DrawCommand& cmd, float texW, float texH) {
    const engine::RectI& box = cmd.fillRect;
    const float start = kStartAngle[cmd.fill.origin & 3];
    const float dir = cmd.fill.clockwise ? 1.0f : -1.0f;
    float stops[6];
    int n = 0;
    stops[n++] = 0;
    float corners[4];
    int nc = 0;
    for (float cornerAngle : {engine::kPi / 4, 3 * engine::kPi / 4, -3 * engine::kPi / 4, -engine::kPi / 4}) {
        float f = std::fmod(dir * (cornerAngle - start), 2 * engine::kPi);
        if (f < 0) f += 2 * engine::kPi;
        f /= 2 * engine::kPi;
        if (f > 0 && f < cmd.fill.amount) corners[nc++] = f;
    }
    for (int i = 1; i < nc; ++i)  // at most four: a plain insertion
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < nc; ++i) stops[n++] = corners[i];
    stops[n++] = cmd.fill.amount;

    const SDL_Color color = VertexColor(cmd.tint);
    auto corner = [&](float ru, float rv) {
        float u = box.x + (ru + 0.5f) * box.w, v = box.y + (rv + 0.5f) * box.h;
        engine::Vec2 p = cmd.toTarget.Apply({u, v});
        return Corner{p.x, p.y, u, v};
    };
    Corner tri[3] = {corner(0, 0), {}, {}};
    for (int i = 0; i < n; ++i) {
        float ang = start + dir * stops[i] * 2 * engine::kPi;
        float dx = std::cos(ang), dy = std::sin(ang);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));  // out to the box's edge
        tri[2] = corner(dx * k, dy * k);
        if (i > 0) AddPolygon(tri, 3, color, texW, texH);
        tri[1] = tri[2];
    }
}

// ---- the frame ------------------------------------------------------------------------

size_t SdlDrawBackend::FirstShown(const engine::FrameDrawList& list) {
    const auto& cmds = list.Commands();
    const float w = float(list.Width()), h = float(list.Height());
    const engine::Vec2 screen[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (size_t i = cmds.size(); i-- > 0;) {
        const engine::DrawCommand& cmd = cmds[i];
        const engine::RectI& c = cmd.clip;
        if (c.x > 0 || c.y > 0 || c.x + c.w < list.Width() || c.y + c.h < list.Height()) continue;
        if (cmd.kind == engine::DrawCommand::Kind::Clear) return i;
        if (cmd.kind != engine::DrawCommand::Kind::Quad || cmd.radial || !cmd.texture) continue;
        if (VertexColor(cmd.tint).a < 255) continue;
        // Every corner of the target inside the quad (either winding).
        const auto q = cmd.Corners();
        bool covers = true;
        for (const engine::Vec2& p : screen) {
            float sign = 0;
            for (size_t k = 0; k < 4 && covers; ++k) {
                const engine::Vec2 e = q[(k + 1) % 4] - q[k], d = p - q[k];
                const float cross = e.x * d.y - e.y * d.x;
                if (std::fabs(cross) < 1e-3f) continue;
                if (sign == 0) sign = cross;
                covers = (cross > 0) == (sign > 0);
            }
        }
        if (!covers) continue;
        const Held* held = TextureFor(cmd.texture);
        if (held && held->opaque) return i;
    }
    return 0;
}

// ---- what changed -------------------------------------------------------------------

namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2))) * 0xFF51AFD7ED558CCDull; }
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

bool Touches(const engine::RectI& a, const engine::RectI& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Everything that decides a command's pixels: what is drawn from (the
// upload, never the address a new picture may reuse), where, how. Not
// whether it goes straight into the target or through a copy: a picture
// that stops moving and gets its copy shows the same.
uint64_t SdlDrawBackend::Fingerprint(const engine::DrawCommand& cmd, const Planned& plan) {
    uint64_t h = Mix(uint64_t(cmd.kind), plan.held ? plan.held->serial : 0);
    for (float f : {cmd.u0, cmd.v0, cmd.u1, cmd.v1, cmd.toTarget.a, cmd.toTarget.b, cmd.toTarget.c, cmd.toTarget.d,
                    cmd.toTarget.tx, cmd.toTarget.ty, cmd.tint.r, cmd.tint.g, cmd.tint.b, cmd.tint.a, cmd.fill.amount})
        h = Mix(h, Bits(f));
    h = Mix(h, uint64_t(uint32_t(plan.clip.x)) << 32 | uint32_t(plan.clip.y));
    h = Mix(h, uint64_t(uint32_t(plan.clip.w)) << 32 | uint32_t(plan.clip.h));
    h = Mix(h, uint64_t(cmd.radial) << 8 | uint64_t(cmd.fill.origin & 3) << 1 | uint64_t(cmd.fill.clockwise));
    return h;
}

// The target keeps last frame's pixels (a software renderer draws into the
// window's own surface), so only tiles whose commands changed are drawn:
// each tile's fingerprint is that of every command touching it, in order.
void SdlDrawBackend::FindChanges(int width, int height) {
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    const size_t tileCount = size_t(cols) * size_t(rows);
    tiles_.assign(tileCount, 0);
    firstDirect_.assign(tileCount, 0);
    under_.resize(tileCount);
    const Uint32 format = direct_ ? direct_->format->format : 0;
    if (kept_.size() != tileCount || width != lastWidth_ || height != lastHeight_ || format != keptFormat_) {
        kept_.assign(tileCount, 0);
        keptUnder_.assign(tileCount, 0);
        keptFormat_ = format;
    }
    for (size_t pi = 0; pi < plan_.size(); ++pi) {
        Planned& p = plan_[pi];
        const int r0 = p.bounds.y / kTile, r1 = (p.bounds.y + p.bounds.h - 1) / kTile;
        for (int r = r0; r <= r1; ++r) {
            int x0 = p.bounds.x, x1 = p.bounds.x + p.bounds.w;
            if (p.spanCount) {
                // Only the columns where the copy's rows in this tile row have pixels.
                const int top = std::max(r * kTile, p.bounds.y), bottom = std::min((r + 1) * kTile, p.bounds.y + p.bounds.h);
                int a = x1, b = x0;
                for (int y = top; y < bottom; ++y) {
                    const RowSpan& span = spans_[p.spans + uint32_t(y - p.copyRect.y)];
                    if (span.x1 <= span.x0) continue;
                    a = std::min(a, p.copyRect.x + span.x0);
                    b = std::max(b, p.copyRect.x + span.x1);
                }
                x0 = std::max(x0, a), x1 = std::min(x1, b);
                if (x1 <= x0) continue;
            }
            for (int c = x0 / kTile, c1 = (x1 - 1) / kTile; c <= c1; ++c) {
                const size_t i = size_t(r) * size_t(cols) + size_t(c);
                uint64_t& t = tiles_[i];
                if (p.direct >= 0 && !firstDirect_[i]) {
                    firstDirect_[i] = uint32_t(pi) + 1;
                    under_[i] = t;
                    p.firstInTile = true;
                }
                t = Mix(t, p.hash);
            }
        }
    }
    dirty_.clear();
    dirtyFrom_.clear();
    const bool all = fullRedraw_ || width != lastWidth_ || height != lastHeight_ || lastTiles_.size() != tiles_.size();
    if (all) {
        dirty_.push_back({0, 0, width, height});
        dirtyFrom_.push_back(0);
    } else {
        // Where a changed tile is drawn from: its first straight draw when
        // what lies under it is kept as it is now, else the first command.
        auto from = [&](size_t i) -> uint32_t {
            return firstDirect_[i] && kept_[i] && keptUnder_[i] == under_[i] ? firstDirect_[i] - 1 : 0;
        };
        // Runs of changed tiles along each row drawn from the same command,
        // each joined to the run right above it when they span the same columns.
        size_t rowStart = 0;
        for (int r = 0; r < rows; ++r) {
            const size_t before = dirty_.size();
            const size_t row = size_t(r) * size_t(cols);
            for (int c = 0; c < cols;) {
                if (tiles_[row + size_t(c)] == lastTiles_[row + size_t(c)]) {
                    ++c;
                    continue;
                }
                const uint32_t start = from(row + size_t(c));
                int e = c + 1;
                while (e < cols && tiles_[row + size_t(e)] != lastTiles_[row + size_t(e)] && from(row + size_t(e)) == start) ++e;
                const engine::RectI run{c * kTile, r * kTile, (e - c) * kTile, kTile};
                bool joined = false;
                for (size_t k = rowStart; k < before && !joined; ++k)
                    if (dirty_[k].x == run.x && dirty_[k].w == run.w && dirty_[k].y + dirty_[k].h == run.y &&
                        dirtyFrom_[k] == start) {
                        dirty_[k].h += kTile;
                        joined = true;
                    }
                if (!joined) {
                    dirty_.push_back(run);
                    dirtyFrom_.push_back(start);
                }
                c = e;
            }
            // Rectangles that did not grow this row stay as they are.
            size_t keep = rowStart;
            for (size_t k = rowStart; k < before; ++k)
                if (dirty_[k].y + dirty_[k].h < (r + 1) * kTile) {
                    std::swap(dirty_[keep], dirty_[k]);
                    std::swap(dirtyFrom_[keep], dirtyFrom_[k]);
                    ++keep;
                }
            rowStart = keep;
        }
        for (engine::RectI& d : dirty_) d = engine::Intersect(d, {0, 0, width, height});
    }
    std::swap(tiles_, lastTiles_);
    lastWidth_ = width;
    lastHeight_ = height;
    fullRedraw_ = false;
}

// ---- the frame ------------------------------------------------------------------------

void SdlDrawBackend::Plan(const engine::FrameDrawList& list) {
    const int width = list.Width(), height = list.Height();
    const auto& commands = list.Commands();
    plan_.clear();
    spans_.clear();
    directs_.clear();
    for (size_t i = FirstShown(list); i < commands.size(); ++i) {
        const engine::DrawCommand& cmd = commands[i];
        Planned p;
        p.index = uint32_t(i);
        p.clip = engine::Intersect(cmd.clip, {0, 0, width, height});
        if (p.clip.w <= 0 || p.clip.h <= 0) continue;
        if (cmd.kind == engine::DrawCommand::Kind::Clear) {
            p.bounds = p.clip;
        } else if (cmd.kind == engine::DrawCommand::Kind::Solid) {
            const int x0 = int(std::floor(cmd.u0)), y0 = int(std::floor(cmd.v0));
            p.bounds = engine::Intersect({x0, y0, int(std::ceil(cmd.u1)) - x0, int(std::ceil(cmd.v1)) - y0}, p.clip);
        } else {
            if (!cmd.texture || VertexColor(cmd.tint).a == 0) continue;
            Held* held = TextureFor(cmd.texture);
            if (!held) continue;
            p.held = held;
            // Its corners' box, a pixel wider for filtering at the edges.
            const auto q = cmd.Corners();
            float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
            for (const engine::Vec2& c : q) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
            const float lim = 1e6f;
            const int bx0 = int(std::floor(std::clamp(x0, -lim, lim))) - 1, by0 = int(std::floor(std::clamp(y0, -lim, lim))) - 1;
            const int bx1 = int(std::ceil(std::clamp(x1, -lim, lim))) + 1, by1 = int(std::ceil(std::clamp(y1, -lim, lim))) + 1;
            p.bounds = engine::Intersect({bx0, by0, bx1 - bx0, by1 - by0}, p.clip);
            if (p.bounds.w > 0 && p.bounds.h > 0) PrepareResampled(cmd, *held, p);
        }
        if (p.bounds.w <= 0 || p.bounds.h <= 0) continue;
        p.hash = Fingerprint(cmd, p);
        plan_.push_back(p);
    }
}

void SdlDrawBackend::DrawPlanned(const engine::DrawCommand& cmd, const Planned& p, const engine::RectI& area,
                                 int width, int height) {
    const engine::RectI clip = engine::Intersect(p.clip, area);
    if (clip.w <= 0 || clip.h <= 0 || !Touches(p.bounds, area)) return;
    if (cmd.kind == engine::DrawCommand::Kind::Clear) {
        Flush();
        SDL_Color c = VertexColor(cmd.tint);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        if (clip.x == 0 && clip.y == 0 && clip.w == width && clip.h == height) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clip_ = clip;
            SDL_RenderClear(renderer_);
        } else {
            SetClip(clip, width, height);
            SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        return;
    }
    if (p.direct >= 0) {
        // Nothing lies under the first command.
        if (p.firstInTile && &p != plan_.data()) KeepUnder(size_t(&p - plan_.data()), engine::Intersect(area, p.bounds), width, height);
        DrawDirect(p, clip);
        return;
    }
    SetClip(clip, width, height);
    if (p.copy) {
        Flush();
        // Only the part of the copy that has pixels in this area: SDL would
        // otherwise blend every clear texel of a turned limb's corners.
        const engine::RectI shown = ShownPart(p, clip);
        if (shown.w <= 0 || shown.h <= 0) return;
        const SDL_Rect src{shown.x - p.copyRect.x, shown.y - p.copyRect.y, shown.w, shown.h};
        const SDL_Rect dst{shown.x, shown.y, shown.w, shown.h};
        SDL_RenderCopy(renderer_, p.copy, &src, &dst);
        return;
    }
    SDL_Texture* tex = p.held ? p.held->texture : nullptr;
    if (tex != batchTexture_ || indices_.empty()) {
        Flush();
        batchTexture_ = tex;
        batchOpaque_ = p.held && p.held->opaque;
    }
    if (cmd.kind == engine::DrawCommand::Kind::Solid) {
        AddQuad(cmd, 1, 1);  // a solid's rectangle is already in target pixels
    } else if (cmd.radial) {
        AddRadial(cmd, float(cmd.texture->width), float(cmd.texture->height));
    } else {
        AddQuad(cmd, float(cmd.texture->width), float(cmd.texture->height));
    }
}

// Each dirty area's commands, in order, from those whose bounds reach its
// tiles: an area goes through only what may draw in it, not the whole plan.
void SdlDrawBackend::ListReaching(int width, int height) {
    if (reaching_.size() < dirty_.size()) reaching_.resize(dirty_.size());
    for (size_t k = 0; k < dirty_.size(); ++k) reaching_[k].clear();
    if (dirty_.size() == 1) {  // the whole window, or one area
        for (size_t i = dirtyFrom_[0]; i < plan_.size(); ++i) reaching_[0].push_back(uint32_t(i));
        return;
    }
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    tileArea_.assign(size_t(cols) * size_t(rows), -1);
    for (size_t k = 0; k < dirty_.size(); ++k) {
        const engine::RectI& a = dirty_[k];
        for (int r = a.y / kTile; r <= (a.y + a.h - 1) / kTile; ++r)
            for (int c = a.x / kTile; c <= (a.x + a.w - 1) / kTile; ++c) tileArea_[size_t(r) * size_t(cols) + size_t(c)] = int32_t(k);
    }
    for (size_t i = 0; i < plan_.size(); ++i) {
        const engine::RectI b = engine::Intersect(plan_[i].bounds, {0, 0, width, height});
        if (b.w <= 0 || b.h <= 0) continue;
        for (int r = b.y / kTile; r <= (b.y + b.h - 1) / kTile; ++r)
            for (int c = b.x / kTile; c <= (b.x + b.w - 1) / kTile; ++c) {
                const int32_t k = tileArea_[size_t(r) * size_t(cols) + size_t(c)];
                if (k < 0 || i < dirtyFrom_[size_t(k)]) continue;
                std::vector<uint32_t>& list = reaching_[size_t(k)];
                if (list.empty() || list.back() != uint32_t(i)) list.push_back(uint32_t(i));
            }
    }
}

void SdlDrawBackend::Draw(const engine::FrameDrawList& list) {
    const int width = list.Width(), height = list.Height();
    clip_ = {-1, -1, -1, -1};
    batchTexture_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    direct_ = DirectTarget(width, height);
    if (direct_) directSwapsRB_ = SwapsRedAndBlue(direct_->format->format);
    Plan(list);
    if (softwareRenderer_) {
        FindChanges(width, height);
    } else {
        dirty_.assign(1, {0, 0, width, height});  // a GPU's back buffer is new every frame
        dirtyFrom_.assign(1, 0);
    }
    const auto& commands = list.Commands();
    if (softwareRenderer_) TakeBackUnder(width);
    ListReaching(width, height);
    for (size_t k = 0; k < dirty_.size(); ++k) {
        const engine::RectI& area = dirty_[k];
        drawnPixels_ += uint64_t(area.w) * uint64_t(area.h);
        for (uint32_t i : reaching_[k]) DrawPlanned(commands[plan_[i].index], plan_[i], area, width, height);
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (SDL_Texture* t : frameTextures_) Retire(t);
    frameTextures_.clear();
    direct_ = nullptr;
    // Pictures that died (finished video frames, dropped labels) leave the renderer.
    if (++frames_ % 60 == 0) ReleaseGone();
    ReleaseStaleResampled();
    ReleaseSpareTextures();
    std::swap(seenLast_, seenNow_);
    seenNow_.clear();
    std::sort(seenLast_.begin(), seenLast_.end());
}

}  // namespace app
