/*
 * Draws ad banners, a full-screen ad, the consent form and a toast over the frame, and routes
 * presses to them. Layout is in 1080 x 1920 reference units: drawing maps these to target pixels,
 * while a press is mapped back to reference units, so both test the same button boxes. Draw paints
 * from bottom to top (banners, ad, form, toast) and Press asks in the opposite order, so the
 * topmost layer answers first; toasts take no presses. Nothing about the ads is stored here: both
 * read the platform's state on every call.
 */
#include "app/ServiceOverlay.h"

#include <cmath>
#include <string>

#include "engine/gfx/SpriteRegistry.h"
#include "engine/ui/input/Input.h"
#include "platform/Platform.h"
#include "platform/controls/PlatformControls.h"

namespace app {

namespace {
const engine::Color kVeil{0.05f, 0.04f, 0.1f, 0.6f};
const engine::Color kAdBack = engine::Color::Hex(0x24304F);

// Reference canvas (1080 x 1920, origin top-left) to target pixels, with the
// same letterbox as the game's UI.
struct Mapper {
    float scale, offX, offY;
    explicit Mapper(const engine::FrameDrawList& c) {
        // The tighter side sets the scale and the other is centred: a 1080 x 2400 target gives
        // scale 1, offX 0 and offY 240.
        scale = std::min(c.Width() / 1080.0f, c.Height() / 1920.0f);
        offX = (c.Width() - 1080.0f * scale) * 0.5f;
        offY = (c.Height() - 1920.0f * scale) * 0.5f;
    }
    engine::RectF Rect(const engine::RectF& r) const {
        return {offX + r.x * scale, offY + r.y * scale, r.w * scale, r.h * scale};
    }
};

bool Inside(const engine::RectF& r, engine::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// A screen point (origin bottom-left) on the reference canvas (origin top-left).
engine::Vec2 ToReference(engine::Vec2 screen) {
    engine::Vec2 r = engine::Input::ScreenToReference(screen);
    // Flips y to match the button boxes: 1800 up from the bottom becomes 120 from the top, level
    // with the middle of the close button.
    return {r.x, 1920.0f - r.y};
}

// `ref` is a reference-canvas box; 9-slice borders scale with the canvas.
void DrawPicture(engine::FrameDrawList& c, const char* name, const engine::RectF& ref, const Mapper& map,
                 engine::Color tint = engine::Color::White()) {
    const engine::Sprite* s = engine::SpriteRegistry::Global().Find(name);
    engine::Affine2D place{map.scale, 0, 0, map.scale, map.offX + ref.x * map.scale, map.offY + ref.y * map.scale};
    // An unknown name still shows, as a plain box in the tint (white by default).
    if (!s) {
        c.FillRect(map.Rect(ref), tint);
        return;
    }
    // Sliced at its reference size first; place then scales the result, borders included.
    if (s->border.Any()) {
        c.DrawSliced(*s, engine::RectF{0, 0, ref.w, ref.h}, tint, place);
        return;
    }
    // Stretches the sprite to the box without keeping its proportions: 240 pixels across a 120
    // wide box gives 0.5. The floor of 1 avoids dividing by zero on an empty sprite.
    engine::Affine2D fit{ref.w / std::max(1, s->Width()), 0, 0, ref.h / std::max(1, s->Height()), 0, 0};
    c.DrawSprite(*s, place * fit, tint);
}

void DrawLabel(engine::FrameDrawList& c, engine::TextCache& cache, const std::string& text, float size, float cx, float cy,
               const Mapper& map, engine::Color color = engine::Color::White(), float outline = 4) {
    engine::TextStyle st;
    // The size is scaled before the lookup, so the run is already measured in target pixels and
    // its width and height are not scaled again below.
    st.fontSize = size * map.scale;
    st.color = color;
    st.outlineWidth = outline * map.scale;
    st.markup = false;
    auto run = cache.Get(text, st);
    if (!run) return;
    float x = map.offX + cx * map.scale - run->width * 0.5f;
    float y = map.offY + cy * map.scale - run->height * 0.5f;
    c.DrawGlyphRun(*run, engine::Affine2D::Translate(x, y));
}
}  // namespace

engine::RectF ServiceOverlay::CloseButton() { return {920, 60, 120, 120}; }
// Must not overlap the deny box, since Press tests both independently: this one ends at 1330 and
// the other starts at 1360. Draw places the captions by hand at the box centres (540, 1255 and
// 540, 1425), so they move together.
engine::RectF ServiceOverlay::ConsentAccept() { return {160, 1180, 760, 150}; }
engine::RectF ServiceOverlay::ConsentDeny() { return {160, 1360, 760, 130}; }

// Banners and toasts don't count, though Press still consumes a tap on a banner.
bool ServiceOverlay::Blocking() {
    auto* p = platform::Platform::Get();
    return p && (p->adScreen().FullScreen().has_value() || p->adScreen().consentFormShowing());
}

void ServiceOverlay::Draw(engine::FrameDrawList& c) {
    auto* p = platform::Platform::Get();
    if (!p) return;
    Mapper map(c);
    // A clip left by earlier drawing would otherwise cut the overlay.
    c.ResetClip();
    for (const platform::AdView& v : p->adScreen().Views()) {
        if (v.fullScreen) continue;
        engine::RectF r = map.Rect({v.rect.x, v.rect.y, v.rect.w, v.rect.h});
        // A banner 100 high gets a badge 60 high and 120 wide, 20 below its top edge; one 50 high
        // gets a badge of 30. The label sits one badge height right of centre to make room.
        c.FillRect(r, engine::Color::Hex(0xF2F2F2));
        // A small "AD" badge and who filled it, like a real house ad.
        float badgeH = std::min(60.0f, v.rect.h * 0.6f);
        DrawPicture(c, "ui/badge_ad", {v.rect.x + 16, v.rect.y + (v.rect.h - badgeH) * 0.5f, badgeH * 2, badgeH}, map);
        std::string who = v.network.empty() ? std::string(platform::AdFormatName(v.format)) : v.network;
        DrawLabel(c, text_, "Sponsored · " + who, 34, v.rect.x + v.rect.w * 0.5f + badgeH, v.rect.y + v.rect.h * 0.5f,
                  map, engine::Color::Hex(0x6B6B80), 0);
    }
    if (auto ad = p->adScreen().FullScreen()) {
        // Filled in target pixels, not through the mapper, so the letterbox bands are covered too.
        c.FillRect({0, 0, float(c.Width()), float(c.Height())}, kAdBack);
        DrawPicture(c, "ui/badge_ad", {60, 60, 220, 110}, map);
        DrawLabel(c, text_, ad->network, 64, 540, 800, map);
        DrawLabel(c, text_, std::string(platform::AdFormatName(ad->format)) + " · " + ad->placement, 40, 540, 900,
                  map, engine::Color::Hex(0xB8B8C8));
        // Rounded up, so 0.3 seconds left still reads 1 and the line goes away only at zero.
        int left = static_cast<int>(std::ceil(ad->countdown()));
        if (left > 0) {
            std::string what = ad->format == platform::AdFormat::Rewarded ? "Reward in " : "Ad ends in ";
            DrawLabel(c, text_, what + std::to_string(left) + " s", 52, 540, 1100, map);
        }
        // Shown under the same condition that lets Press close the ad.
        if (ad->closeAvailable) DrawPicture(c, "ui/btn_close", CloseButton(), map);
    }
    if (p->adScreen().consentFormShowing()) {
        c.FillRect({0, 0, float(c.Width()), float(c.Height())}, kVeil);
        DrawPicture(c, "ui/panel", {90, 560, 900, 980}, map);
        const engine::Color ink = engine::Color::Hex(0x2B2140);
        DrawLabel(c, text_, "Your privacy", 60, 540, 612, map);
        DrawLabel(c, text_, "We and our partners use data", 40, 540, 820, map, ink, 0);
        DrawLabel(c, text_, "to show ads that keep wobble free.", 40, 540, 880, map, ink, 0);
        DrawLabel(c, text_, "Do you consent?", 44, 540, 1010, map, ink, 0);
        DrawPicture(c, "ui/btn_green", ConsentAccept(), map);
        DrawLabel(c, text_, "Consent", 54, 540, 1255, map);
        DrawPicture(c, "ui/btn_grey", ConsentDeny(), map);
        DrawLabel(c, text_, "Do not consent", 46, 540, 1425, map);
    }
    if (auto toast = p->toasts().Current()) {
        engine::RectF r = map.Rect({140, 1600, 800, 120});
        c.FillRect(r, engine::Color{0.1f, 0.1f, 0.15f, 0.85f});
        DrawLabel(c, text_, toast->text, 40, 540, 1660, map);
    }
}

bool ServiceOverlay::Press(engine::Vec2 screen) {
    auto* p = platform::Platform::Get();
    if (!p) return false;
    engine::Vec2 r = ToReference(screen);
    // The overlay stands for the services' own buttons: a press answers them as the player.
    platform::PlatformControls player(*p);
    // The form takes every press while it shows, even one outside both buttons, which answers
    // nothing.
    if (p->adScreen().consentFormShowing()) {
        if (Inside(ConsentAccept(), r)) player.ConsentAnswer(true);
        if (Inside(ConsentDeny(), r)) player.ConsentAnswer(false);
        return true;
    }
    if (auto ad = p->adScreen().FullScreen()) {
        if (ad->closeAvailable && Inside(CloseButton(), r)) player.AdClose();
        return true;  // the ad covers the game
    }
    for (const platform::AdView& v : p->adScreen().Views())
        if (Inside({v.rect.x, v.rect.y, v.rect.w, v.rect.h}, r)) return true;  // a tap on a banner stays there
    return false;
}

}  // namespace app
