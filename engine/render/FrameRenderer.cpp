#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UISkeleton.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

Affine2D FromBasis(Vec2 origin, Vec2 ex, Vec2 ey) { return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y}; }

// Maps an object's local plane to target pixels, given a local->screen point map.
template <class ToScreen>
Affine2D LocalToTarget(const Transform& t, ToScreen&& toTarget) {
    Vec3 p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    t.TransformPoints(p, 3);
    Vec2 o = toTarget(p[0]), x = toTarget(p[1]), y = toTarget(p[2]);
    return FromBasis(o, x - o, y - o);
}

// Picture pixels (y down from the top-left) onto a local rectangle (y up).
Affine2D PixelsToRect(const Sprite& s, float x, float yTop, float w, float h) {
    float sw = std::max(1, s.Width()), sh = std::max(1, s.Height());
    return FromBasis({x, yTop}, {w / sw, 0}, {0, -h / sh});
}

// The design area of the screen (Screen's letterbox) in target pixels.
RectI DesignArea(const FrameDrawList& target) {
    const float kx = float(target.Width()) / float(Screen::width());
    const float ky = float(target.Height()) / float(Screen::height());
    const Vec2 off = Screen::DesignOffset(), size = Screen::DesignSize();
    const int x0 = int(std::lround(off.x * kx)), x1 = int(std::lround((off.x + size.x) * kx));
    const int y0 = int(std::lround(target.Height() - (off.y + size.y) * ky));
    const int y1 = int(std::lround(target.Height() - off.y * ky));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool FillsTarget(const RectI& r, const FrameDrawList& target) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= target.Width() && r.y + r.h >= target.Height();
}

const Sprite& WhitePixel() {
    static const Sprite white = [] {
        Bitmap b(1, 1);
        b.pixels[0] = PremultipliedPixel(Color::White());
        return Sprite::FromBitmap("white", std::move(b));
    }();
    return white;
}

void DrawSkeletonItems(FrameDrawList& target, const DrawList& list, const Affine2D& localToTarget) {
    auto& reg = SpriteRegistry::Global();
    for (const DrawItem& item : list.items) {
        const Sprite* s = reg.Find(item.picture);
        if (!s) continue;
        Vec2 q01 = item.quad.Apply({0, 1}), q11 = item.quad.Apply({1, 1}), q00 = item.quad.Apply({0, 0});
        Vec2 c0 = localToTarget.Apply(q01), c1 = localToTarget.Apply(q11), c2 = localToTarget.Apply(q00);
        float w = std::max(1, s->Width()), h = std::max(1, s->Height());
        target.DrawSprite(*s, FromBasis(c0, (c1 - c0) / w, (c2 - c0) / h), item.color);
    }
}

template <class F>
void WalkActive(Object* o, F&& f) {
    if (!o->activeInHierarchy()) return;
    f(o);
    for (auto& c : o->children()) WalkActive(c.get(), f);
}

}  // namespace

FrameRenderer::FrameRenderer(std::shared_ptr<TextRasterizer> text)
    : text_(std::move(text)), textCache_(std::make_unique<TextCache>(text_.get(), 512)) {}

void FrameRenderer::Build(FrameDrawList& list, int width, int height) {
    list.Begin(width, height);
    RenderWorld(list);  // on a letterboxed screen it leaves the design area as the clip
    RenderUI(list);
    list.ResetClip();
}

void FrameRenderer::Render(Canvas& target) {
    Build(list_, target.Width(), target.Height());
    target.Draw(list_);
}

void FrameRenderer::RenderWorld(FrameDrawList& target) {
    Camera* cam = Camera::main();
    target.ResetClip();
    // A screen of another shape than the design shows bars beside it.
    const RectI area = DesignArea(target);
    const Color back = cam ? cam->backgroundColor : emptyColor;
    if (FillsTarget(area, target)) {
        target.Clear(back);
    } else {
        target.Clear(barColor);
        target.FillRect(RectF{float(area.x), float(area.y), float(area.w), float(area.h)}, back);
        // Nothing of the world or the interface spills into the bars.
        target.PushClip(area);
    }
    if (!cam) return;
    const float kx = float(target.Width()) / float(Screen::width());
    const float ky = float(target.Height()) / float(Screen::height());
    auto toTarget = [&](Vec3 world) {
        Vec3 s = cam->WorldToScreenPoint(world);
        return Vec2{s.x * kx, target.Height() - s.y * ky};
    };
    if (const uint64_t stamp = Object::TreeStamp(); stamp != worldStamp_) {
        worldFound_.clear();
        World::Get().ForEachScene([&](Scene* scene) {
            for (auto& root : scene->roots())
                WalkActive(root.get(), [&](Object* o) {
                    // Most objects are interface ones: two remembered lookups say
                    // there is nothing here before any component is cast.
                    if (!o->GetComponent<SpriteRenderer>() && !o->GetComponent<SkeletonAnimation>()) return;
                    for (auto& c : o->components()) {
                        if (!c->enabled()) continue;
                        if (auto* sr = dynamic_cast<SpriteRenderer*>(c.get()))
                            worldFound_.push_back({sr, nullptr});
                        else if (auto* sk = dynamic_cast<SkeletonAnimation*>(c.get()))
                            worldFound_.push_back({nullptr, sk});
                    }
                });
        });
        worldStamp_ = stamp;
    }
    std::vector<WorldItem>& items = worldItems_;
    items.clear();
    size_t seq = 0;
    for (const WorldDrawable& d : worldFound_)
        items.push_back({d.sprite ? d.sprite->sortingOrder : d.skeleton->sortingOrder, seq++, d.sprite, d.skeleton});
    // Ties keep the hierarchy order (seq): a total order, so no stable sort's buffer.
    std::sort(items.begin(), items.end(),
              [](const WorldItem& a, const WorldItem& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    for (const WorldItem& it : items) {
        if (it.sprite) {
            const Sprite* s = it.sprite->sprite();
            if (!s || it.sprite->pixelsPerUnit <= 0) continue;
            Affine2D toT = LocalToTarget(it.sprite->transform(), toTarget);
            float ppu = it.sprite->pixelsPerUnit;
            float fx = it.sprite->flipX ? -1.f : 1.f, fy = it.sprite->flipY ? -1.f : 1.f;
            Vec2 piv = s->PivotPixels();
            Affine2D local{fx / ppu, 0, 0, -fy / ppu, -piv.x * fx / ppu, piv.y * fy / ppu};
            target.DrawSprite(*s, toT * local, it.sprite->color);
        } else if (const DrawList* dl = it.skeleton->drawList()) {
            DrawSkeletonItems(target, *dl, LocalToTarget(it.skeleton->transform(), toTarget));
        }
    }
}

// Glyphs are rasterised at the pixel size the label appears at, so it stays
// crisp. A label whose scale changes from frame to frame (a panel popping
// in, a pulsing card) takes the nearest of sixteen sizes an octave and is
// stretched the rest of the way, so an animation does not fill the glyph
// atlas with sizes shown once; standing still, it is exact again.
void FrameRenderer::DrawLabel(FrameDrawList& target, Text& txt, const Affine2D& M, const Rect& rect, float alpha,
                              float restScale) {
    float scale = std::sqrt(std::fabs(M.Determinant()));
    if (scale <= 0) scale = 1;
    float raster = scale;
    if (scale != txt.drawnScale && restScale > 0) {
        const float steps = std::round(std::log2(scale / restScale) * 16.0f);
        raster = restScale * std::exp2(steps / 16.0f);
    }
    txt.drawnScale = scale;
    TextStyle style = txt.Style();
    // Cache the label at its own colours; fades come in as a tint.
    style.color = txt.color;
    style.outlineColor = txt.outlineColor;
    style.fontSize *= raster;
    style.outlineWidth *= raster;
    style.maxWidth = txt.wrap && !txt.ellipsis ? rect.width * raster : 0;
    const std::string* shown = &txt.text;
    if (txt.ellipsis) {
        Text::Fitted& f = txt.fitted;
        const float width = rect.width * raster;
        if (f.source != txt.text || f.width != width || f.fontSize != style.fontSize) {
            f.source = txt.text;
            f.width = width;
            f.fontSize = style.fontSize;
            f.shown = textCache_->Ellipsize(txt.text, style, width);
        }
        shown = &f.shown;
    }
    auto run = textCache_->Get(*shown, style);
    if (!run) return;
    const float lw = run->width / raster, lh = run->height / raster;
    const float x0 = txt.alignment == TextAlign::Left    ? rect.x
                     : txt.alignment == TextAlign::Right ? rect.xMax() - lw
                                                         : rect.center().x - lw * 0.5f;
    const float yTop = txt.verticalAlignment == TextVerticalAlign::Top      ? rect.yMax()
                       : txt.verticalAlignment == TextVerticalAlign::Bottom ? rect.y + lh
                                                                           : rect.center().y + lh * 0.5f;
    // Colours are the glyphs' own; the fade carries only the groups' alpha.
    const float fade = Clamp01(alpha / std::max(0.0001f, txt.color.a));
    target.DrawGlyphRun(*run, M * FromBasis({x0, yTop}, {1 / raster, 0}, {0, -1 / raster}), fade);
}

void FrameRenderer::RenderUI(FrameDrawList& target) {
    const float kx = float(target.Width()) / float(Screen::width());
    const float ky = float(target.Height()) / float(Screen::height());
    UISystem::CollectDrawList(uiItems_);
    // Most items share their root canvas with the one before: its map to
    // the target and its rest scale are worked out once per run of them.
    const UICanvas* mapped = nullptr;
    UICanvas::ScreenMap toScreen;
    float restScale = 1;
    auto toTarget = [&](Vec3 world) {
        Vec2 s = toScreen(world.xy());
        return Vec2{s.x * kx, target.Height() - s.y * ky};
    };
    for (const UIDrawItem& item : uiItems_) {
        Graphic* g = item.graphic;
        UICanvas* root = item.root;
        if (!g || !root) continue;
        if (root != mapped) {
            mapped = root;
            toScreen = root->screenMap();
            // Target pixels per canvas unit: a label drawn at this scale is at rest.
            const Vec2 o = toTarget(Vec3{0, 0, 0}), ex = toTarget(Vec3{1, 0, 0}), ey = toTarget(Vec3{0, 1, 0});
            restScale = std::sqrt(std::fabs(FromBasis(o, ex - o, ey - o).Determinant()));
        }
        // The walk placed the object's plane in canvas space beside its corners.
        const Vec2 po = toTarget(item.plane[0]), px = toTarget(item.plane[1]), py = toTarget(item.plane[2]);
        const Affine2D M = FromBasis(po, px - po, py - po);
        bool clipped = item.clipped;
        if (clipped) {
            Vec2 a = toTarget(Vec3(item.clipRect.min())), b = toTarget(Vec3(item.clipRect.max()));
            RectI r{int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                    int(std::ceil(std::fabs(b.x - a.x))), int(std::ceil(std::fabs(b.y - a.y)))};
            target.PushClip(r);
        }
        Color tint = item.color;
        const Rect& rect = item.rect;
        if (g->kind() == Graphic::Kind::Image) {
            auto* img = static_cast<Image*>(g);
            const Sprite* s = img->sprite() ? img->sprite() : &WhitePixel();
            Rect dr = img->drawRect();
            if (img->type == Image::Type::Sliced && img->sprite() && s->border.Any()) {
                Affine2D post = M * FromBasis({dr.x, dr.yMax()}, {1, 0}, {0, -1});
                target.DrawSliced(*s, RectF{0, 0, dr.width, dr.height}, tint, post);
            } else {
                Affine2D m = M * PixelsToRect(*s, dr.x, dr.yMax(), dr.width, dr.height);
                if (img->type == Image::Type::Filled)
                    target.DrawSpriteFilled(*s, m, tint, img->fill());
                else
                    target.DrawSprite(*s, m, tint);
            }
        } else if (g->kind() == Graphic::Kind::Text) {
            auto* txt = static_cast<Text*>(g);
            if (!txt->text.empty()) DrawLabel(target, *txt, M, rect, tint.a, restScale);
        } else if (g->kind() == Graphic::Kind::Skeleton) {
            if (SkeletonGraphic* src = static_cast<UISkeleton*>(g)->source())
                if (const DrawList* dl = src->drawList()) DrawSkeletonItems(target, *dl, M);
        }
        if (clipped) target.PopClip();
    }
}

}  // namespace engine
