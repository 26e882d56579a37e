#include "app/SdlDrawBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace app {

namespace {

SDL_Color VertexColor(const engine::Color& c) {
    auto byte = [](float v) { return Uint8(std::lround(engine::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The fraction of a radial sweep where each corner of the unit box lies,
// measured as the software canvas measures it (y down, from the origin side).
constexpr float kStartAngle[4] = {engine::kPi / 2, 0, -engine::kPi / 2, engine::kPi};  // bottom, right, top, left

}  // namespace

SdlDrawBackend::SdlDrawBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDrawBackend::~SdlDrawBackend() {
    for (auto& [bmp, held] : textures_) SDL_DestroyTexture(held.texture);
}

SDL_Texture* SdlDrawBackend::Upload(const engine::Bitmap& bmp) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bmp.width, bmp.height);
    if (!tex) {
        engine::Log::Warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // SDL blends straight alpha, the pictures are premultiplied: undo it, and
    // give fully clear texels their neighbours' colour so filtering at a
    // picture's edge does not darken it.
    const int w = bmp.width, h = bmp.height;
    scratch_.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const engine::Pixel* row = bmp.Row(y);
        uint32_t* out = scratch_.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            engine::Pixel p = row[x];
            uint32_t a = engine::PixelA(p);
            if (a == 255 || a == 0) {
                out[x] = p;
                continue;
            }
            auto un = [a](uint32_t c) { return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            out[x] = engine::PackPixel(un(engine::PixelR(p)), un(engine::PixelG(p)), un(engine::PixelB(p)), uint8_t(a));
        }
    }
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
    SDL_UpdateTexture(tex, nullptr, scratch_.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++uploads_;
    return tex;
}

SDL_Texture* SdlDrawBackend::TextureFor(const std::shared_ptr<const engine::Bitmap>& bmp) {
    auto it = textures_.find(bmp.get());
    if (it != textures_.end()) {
        if (!it->second.owner.expired()) return it->second.texture;
        // The old picture died and a new one took its address.
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    if (bmp->Empty()) return nullptr;
    SDL_Texture* tex = Upload(*bmp);
    if (tex) textures_.emplace(bmp.get(), Held{bmp, tex});
    return tex;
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

void SdlDrawBackend::Flush() {
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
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
    // An upright quad covers whole pixels, as the software canvas does (a pixel
    // whose centre lies inside). It also keeps neighbouring slices of a panel
    // edge to edge: renderers that turn upright quads into rectangle copies
    // round each one on its own and would leave a seam.
    if (cmd.kind == engine::DrawCommand::Kind::Solid || (cmd.toTarget.b == 0 && cmd.toTarget.c == 0))
        for (engine::Vec2& p : corners) p = {std::round(p.x), std::round(p.y)};
    const float us[4] = {cmd.u0, cmd.u1, cmd.u1, cmd.u0}, vs[4] = {cmd.v0, cmd.v0, cmd.v1, cmd.v1};
    const SDL_Color color = VertexColor(cmd.tint);
    const int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({{corners[size_t(i)].x, corners[size_t(i)].y}, color, {us[i] / texW, vs[i] / texH}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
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
    auto vertex = [&](float ru, float rv) {
        float u = box.x + (ru + 0.5f) * box.w, v = box.y + (rv + 0.5f) * box.h;
        engine::Vec2 p = cmd.toTarget.Apply({u, v});
        vertices_.push_back({{p.x, p.y}, color, {u / texW, v / texH}});
    };
    const int centre = int(vertices_.size());
    vertex(0, 0);
    for (int i = 0; i < n; ++i) {
        float ang = start + dir * stops[i] * 2 * engine::kPi;
        float dx = std::cos(ang), dy = std::sin(ang);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));  // out to the box's edge
        vertex(dx * k, dy * k);
        if (i > 0) {
            indices_.push_back(centre);
            indices_.push_back(centre + i);
            indices_.push_back(centre + i + 1);
        }
    }
}

void SdlDrawBackend::Draw(const engine::FrameDrawList& list) {
    const int width = list.Width(), height = list.Height();
    clip_ = {-1, -1, -1, -1};
    batchTexture_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::DrawCommand& cmd : list.Commands()) {
        const engine::RectI clip = engine::Intersect(cmd.clip, {0, 0, width, height});
        if (clip.w <= 0 || clip.h <= 0) continue;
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
            continue;
        }
        SDL_Texture* tex = nullptr;
        if (cmd.kind == engine::DrawCommand::Kind::Quad) {
            if (!cmd.texture || cmd.tint.a <= 0) continue;
            tex = TextureFor(cmd.texture);
            if (!tex) continue;
        }
        SetClip(clip, width, height);
        if (tex != batchTexture_) {
            Flush();
            batchTexture_ = tex;
        }
        if (cmd.kind == engine::DrawCommand::Kind::Solid) {
            AddQuad(cmd, 1, 1);  // a solid's rectangle is already in target pixels
        } else if (cmd.radial) {
            AddRadial(cmd, float(cmd.texture->width), float(cmd.texture->height));
        } else {
            AddQuad(cmd, float(cmd.texture->width), float(cmd.texture->height));
        }
    }
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Pictures that died (finished video frames, dropped labels) leave the renderer.
    if (++frames_ % 60 == 0) ReleaseGone();
}

}  // namespace app
