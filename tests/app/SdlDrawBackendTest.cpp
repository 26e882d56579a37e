// The window's renderer and the software canvas draw the same list to the
// same picture: checked on SDL's software renderer, which runs headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/GameSession.h"
#include "app/Scenes.h"
#include "app/SdlDrawBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/Png.h"
#include "engine/physics/Screen.h"

namespace {

using engine::Bitmap;
using engine::Color;
using engine::FrameDrawList;

// A surface (RGBA unless asked otherwise) with SDL's software renderer
// drawing into it.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareTarget(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The pixel as the canvas packs it, whatever the surface's channel order.
    engine::Pixel At(int x, int y) const {
        const Uint32 raw = static_cast<const Uint32*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + size_t(x)];
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(raw, surface->format, &r, &g, &b, &a);
        return engine::PackPixel(r, g, b, a);
    }
};

struct Difference {
    double meanAbs = 0;     // per colour channel, 0..255
    double farShare = 0;    // pixels with a channel more than 64 apart
};

Difference Compare(const Bitmap& soft, const SoftwareTarget& sdl) {
    Difference d;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < soft.height; ++y)
        for (int x = 0; x < soft.width; ++x) {
            engine::Pixel a = soft.At(x, y), b = sdl.At(x, y);
            int dr = std::abs(int(engine::PixelR(a)) - int(engine::PixelR(b)));
            int dg = std::abs(int(engine::PixelG(a)) - int(engine::PixelG(b)));
            int db = std::abs(int(engine::PixelB(a)) - int(engine::PixelB(b)));
            sum += dr + dg + db;
            if (std::max({dr, dg, db}) > 64) ++far;
        }
    double n = double(soft.width) * soft.height;
    d.meanAbs = sum / (3 * n);
    d.farShare = far / n;
    return d;
}

std::shared_ptr<const Bitmap> Gradient(int w, int h, bool soft) {
    auto b = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A disc with a soft edge over transparent, so the edge treatment shows.
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = soft ? engine::Clamp01((0.5f - r) * 8) : 1.0f;
            b->At(x, y) = engine::PremultipliedPixel({float(x) / w, float(y) / h, 0.6f, a});
        }
    return b;
}

// A soft-edged 64 px disc, and a 48 px nine-slice panel with 12 px borders.
engine::Sprite Disc() {
    engine::Sprite s;
    s.bitmap = Gradient(64, 64, true);
    s.rect = {0, 0, 64, 64};
    return s;
}
engine::Sprite Panel() {
    engine::Sprite s;
    s.bitmap = Gradient(48, 48, false);
    s.rect = {0, 0, 48, 48};
    s.border = {12, 12, 12, 12};
    return s;
}

TEST(SdlDrawBackend, EveryKindOfCommandMatchesTheSoftwareCanvas) {
    const engine::Sprite disc = Disc();
    const engine::Sprite panel = Panel();

    FrameDrawList list;
    list.Begin(320, 240);
    list.Clear(Color::Hex(0x203040));
    list.FillRect({10, 10, 100, 40}, Color{1, 0.5f, 0, 0.5f});
    list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {160, 120}, {2.5f, 2.5f}, 30), Color{1, 1, 1, 0.8f});
    list.DrawSliced(panel, {0, 0, 180, 70}, Color{0.8f, 1, 0.8f, 1}, engine::Affine2D::Translate(120, 160));
    list.PushClip({200, 20, 60, 60});
    list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {230, 50}, {1.6f, 1.6f}));
    list.PopClip();
    const engine::FillMethod methods[] = {engine::FillMethod::Horizontal, engine::FillMethod::Vertical,
                                          engine::FillMethod::Radial360};
    for (int i = 0; i < 3; ++i)
        list.DrawSpriteFilled(panel, engine::Affine2D::PlaceSprite(panel, {40.0f + 60 * i, 200}),
                              Color::White(), {methods[i], i % 2, 0.37f + 0.2f * i, i != 1});

    engine::Canvas soft(320, 240);
    soft.Draw(list);
    SoftwareTarget sdl(320, 240);
    ASSERT_TRUE(sdl.renderer) << SDL_GetError();
    app::SdlDrawBackend backend(sdl.renderer);
    backend.Draw(list);
    SDL_RenderPresent(sdl.renderer);
    Difference d = Compare(soft.Target(), sdl);
    EXPECT_LT(d.meanAbs, 2.0);
    EXPECT_LT(d.farShare, 0.01);

    // Pictures go up once: a second frame of the same list uploads nothing.
    EXPECT_EQ(backend.uploads(), 2u);
    backend.Draw(list);
    EXPECT_EQ(backend.uploads(), 2u);
    EXPECT_EQ(backend.textureCount(), 2u);
}

TEST(SdlDrawBackend, PicturesOffTheEdgesMatchTheCanvasFrameAfterFrame) {
    const engine::Sprite disc = Disc();
    const engine::Sprite panel = Panel();
    FrameDrawList list;
    list.Begin(200, 160);
    list.Clear(Color::Hex(0x203040));
    // Hanging off the top-left turned, off the right stretched and tinted,
    // off the bottom as a radial fill, and past every edge at once.
    list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {10, 5}, {2, 2}, 25));
    list.DrawSliced(panel, {0, 0, 120, 60}, Color{0.9f, 0.8f, 1, 1}, engine::Affine2D::Translate(140, 40));
    list.DrawSpriteFilled(panel, engine::Affine2D::PlaceSprite(panel, {100, 150}, {1.5f, 1.5f}), Color::White(),
                          {engine::FillMethod::Radial360, 2, 0.6f, true});
    list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {100, 80}, {4, 3.5f}), Color{1, 1, 1, 0.5f});
    engine::Canvas soft(200, 160);
    soft.Draw(list);
    SoftwareTarget sdl(200, 160);
    ASSERT_TRUE(sdl.renderer) << SDL_GetError();
    app::SdlDrawBackend backend(sdl.renderer, sdl.surface->format->format);
    // Every frame copies the resampled pictures: they look the same as the
    // canvas, and a picture standing still is not resampled again.
    for (int frame = 0; frame < 3; ++frame) {
        backend.Draw(list);
        SDL_RenderPresent(sdl.renderer);
        Difference d = Compare(soft.Target(), sdl);
        EXPECT_LT(d.meanAbs, 2.0) << "frame " << frame;
        EXPECT_LT(d.farShare, 0.01) << "frame " << frame;
    }
    EXPECT_GT(backend.resampledCount(), 0u);
    const uint64_t made = backend.resamples();
    backend.Draw(list);
    EXPECT_EQ(backend.resamples(), made) << "a picture standing still is resampled once";

    // Under an opaque full-screen picture nothing else is drawn, or uploaded.
    engine::Sprite cover;
    cover.bitmap = std::make_shared<Bitmap>(20, 16, engine::PremultipliedPixel(Color::Hex(0x80C040)));
    cover.rect = {0, 0, 20, 16};
    engine::Sprite hidden;
    hidden.bitmap = Gradient(8, 8, false);
    hidden.rect = {0, 0, 8, 8};
    list.Begin(200, 160);
    list.Clear(Color::Hex(0x203040));
    list.DrawSprite(hidden, engine::Affine2D::Translate(30, 30));
    list.DrawSprite(cover, engine::Affine2D::Translate(-5, -5) * engine::Affine2D::Scale(11, 11));
    const uint64_t uploads = backend.uploads();
    backend.Draw(list);
    SDL_RenderPresent(sdl.renderer);
    EXPECT_EQ(backend.uploads(), uploads + 1);
    engine::Canvas covered(200, 160);
    covered.Draw(list);
    EXPECT_LT(Compare(covered.Target(), sdl).meanAbs, 2.0);
}

// Pictures shrunk to under half their size: each looks as the canvas draws
// it, a region of an atlas never takes colour from its neighbour, and one
// ending at the atlas's odd edge keeps its last texels.
TEST(SdlDrawBackend, ShrunkPicturesMatchTheCanvasAndKeepToTheirRegion) {
    // A 255 x 128 atlas: a soft disc in the first 125 columns, solid white
    // beside it.
    auto atlas = std::make_shared<Bitmap>(255, 128, engine::PremultipliedPixel(Color::White()));
    const auto disc = Gradient(128, 128, true);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 125; ++x) atlas->At(x, y) = disc->At(x, y);
    struct Case {
        engine::RectI region;
        float scale, degrees;
    };
    const Case cases[] = {{{0, 0, 124, 128}, 0.45f, 0}, {{0, 0, 124, 128}, 0.2f, 30}, {{0, 0, 124, 128}, 0.12f, 0},
                          {{0, 0, 125, 128}, 0.3f, 15}, {{3, 5, 122, 117}, 0.2f, 0}, {{128, 0, 127, 128}, 0.24f, 40}};
    SoftwareTarget sdl(160, 120);
    ASSERT_TRUE(sdl.renderer);
    app::SdlDrawBackend backend(sdl.renderer, sdl.surface->format->format);
    for (const Case& c : cases) {
        engine::Sprite s;
        s.bitmap = atlas;
        s.rect = c.region;
        FrameDrawList list;
        list.Begin(160, 120);
        list.Clear(Color::Hex(0x101820));
        for (int i = 0; i < 3; ++i)
            list.DrawSprite(s, engine::Affine2D::PlaceSprite(s, {30.0f + 50 * i, 60}, {c.scale, c.scale}, c.degrees * i));
        backend.Draw(list);
        SDL_RenderPresent(sdl.renderer);
        engine::Canvas soft(160, 120);
        soft.Draw(list);
        int worst = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const engine::Pixel a = soft.Target().At(x, y), b = sdl.At(x, y);
                for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            }
        EXPECT_LT(Compare(soft.Target(), sdl).meanAbs, 2.0) << c.region.x << " at " << c.scale;
        // The white neighbour bleeding into the disc's clear edge would be far brighter.
        EXPECT_LT(worst, 48) << c.region.x << " at " << c.scale;
    }
}

// A glyph page gains glyphs while it shows: the window's copy follows it.
TEST(SdlDrawBackend, AGrowingGlyphPageGoesUpAgainWithItsNewGlyphs) {
    engine::GlyphAtlas atlas(64, 1);
    auto glyph = [](int w, int h) {
        engine::GlyphMask g;
        g.mask = Bitmap(w, h, engine::PackPixel(255, 255, 255, 255));
        return g;
    };
    engine::GlyphRun run;
    run.width = 96;
    run.height = 48;
    auto add = [&](uint32_t id, int x, Color c) {
        const engine::GlyphAtlas::Entry& e = atlas.Add({0, id, 10}, glyph(20, 30));
        run.pages = {e.page};
        run.quads.push_back({0, e.rect, x, 8, c});
    };
    add(1, 4, Color::Hex(0xFF5C8A));
    SoftwareTarget sdl(96, 48);
    ASSERT_TRUE(sdl.renderer);
    app::SdlDrawBackend backend(sdl.renderer, sdl.surface->format->format);
    FrameDrawList list;
    for (int frame = 0; frame < 2; ++frame) {
        if (frame == 1) add(2, 40, Color::Hex(0x3DDC97));
        list.Begin(96, 48);
        list.Clear(Color::Hex(0x1E1B3A));
        list.DrawGlyphRun(run, engine::Affine2D::Identity());
        backend.Draw(list);
        SDL_RenderPresent(sdl.renderer);
        engine::Canvas soft(96, 48);
        soft.Draw(list);
        EXPECT_LT(Compare(soft.Target(), sdl).meanAbs, 1.0) << "frame " << frame;
    }
    EXPECT_EQ(backend.uploads(), 2u);  // once at first sight, once when it grew
    EXPECT_EQ(backend.textureCount(), 1u);
}

// A software renderer keeps last frame's pixels, so only what changed is
// drawn again: a moving disc, a panel fading, a picture swapped for a new
// one at the same place. Frame after frame the window still shows the list.
TEST(SdlDrawBackend, OnlyWhatChangedIsDrawnAndTheWindowStillShowsTheList) {
    // The moving disc is drawn straight into the target when the backend
    // has its pixels, and through a resampled copy when it has not.
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight into the target" : "through copies");
        engine::Sprite back;
        back.bitmap = Gradient(320, 240, false);
        back.rect = {0, 0, 320, 240};
        engine::Sprite disc;
        disc.bitmap = Gradient(48, 48, true);
        disc.rect = {0, 0, 48, 48};
        engine::Sprite swapped;
        swapped.rect = {0, 0, 40, 40};
        SoftwareTarget sdl(320, 240);
        ASSERT_TRUE(sdl.renderer);
        app::SdlDrawBackend backend(sdl.renderer, sdl.surface->format->format, straight ? sdl.surface : nullptr);
        FrameDrawList list;
        uint64_t drawn = 0;
        for (int frame = 0; frame < 12; ++frame) {
            if (frame % 4 == 0) swapped.bitmap = Gradient(40, 40, frame % 8 == 0);
            list.Begin(320, 240);
            list.DrawSprite(back, engine::Affine2D::Identity());
            list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {40.0f + 9 * frame, 60}, {1, 1}, 7.0f * frame));
            list.DrawSprite(swapped, engine::Affine2D::Translate(250, 170));
            list.FillRect({200, 20, 80, 50}, Color{1, 1, 1, frame < 6 ? 0.1f * frame : 0.5f});
            if (frame == 9) backend.Invalidate();
            drawn = backend.drawnPixels();
            backend.Draw(list);
            SDL_RenderPresent(sdl.renderer);
            drawn = backend.drawnPixels() - drawn;
            engine::Canvas soft(320, 240);
            soft.Draw(list);
            Difference d = Compare(soft.Target(), sdl);
            EXPECT_LT(d.meanAbs, 2.0) << "frame " << frame;
            EXPECT_LT(d.farShare, 0.01) << "frame " << frame;
            if (frame == 0 || frame == 9) EXPECT_EQ(drawn, 320u * 240u) << "frame " << frame;
            else EXPECT_LT(drawn, 320u * 240u / 2) << "frame " << frame;
        }
        // Nothing changed: nothing is drawn.
        drawn = backend.drawnPixels();
        backend.Draw(list);
        EXPECT_EQ(backend.drawnPixels(), drawn);
        EXPECT_EQ(backend.directDraws() > 0, straight);
    }
}

// Moving pictures go straight into the target's pixels in its own channel
// order (red first or third, with alpha or without): turned, tinted, shrunk
// enough to sample a halved copy, cut by a clip, or a radial fill whose
// amount changes. Frame after frame they look as the canvas draws them, and
// once they stand still they are copied from a resampled copy instead.
TEST(SdlDrawBackend, MovingPicturesAreDrawnStraightIntoTargetsOfEveryChannelOrder) {
    const engine::Sprite disc = Disc();
    const engine::Sprite panel = Panel();
    for (const Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_ARGB8888),
                                Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_BGR888)}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SoftwareTarget sdl(160, 120, format);
        ASSERT_TRUE(sdl.renderer) << SDL_GetError();
        app::SdlDrawBackend backend(sdl.renderer, format, sdl.surface);
        FrameDrawList list;
        uint64_t straight = 0, copies = 0;
        for (int frame = 0; frame < 8; ++frame) {
            const float t = float(std::min(frame, 5));  // still from frame 5 on
            list.Begin(160, 120);
            list.Clear(Color::Hex(0x203040));
            list.DrawSliced(panel, {0, 0, 90, 50}, Color::White(), engine::Affine2D::Translate(60, 60));
            list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {50 + 6 * t, 50}, {1.3f, 1.2f}, 20 + 9 * t),
                            Color{1, 0.9f, 0.8f, 0.9f});
            list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {120, 30 + 3 * t}, {0.3f, 0.3f}, 11 * t));
            list.PushClip({100, 70, 50, 40});
            list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {110 + 4 * t, 95}, {1, 1}, 15 * t));
            list.PopClip();
            list.DrawSpriteFilled(panel, engine::Affine2D::PlaceSprite(panel, {30, 95}, {0.8f, 0.8f}), Color::White(),
                                  {engine::FillMethod::Radial360, 0, 0.3f + 0.1f * t, true});
            straight = backend.directDraws();
            copies = backend.resamples();
            backend.Draw(list);
            SDL_RenderPresent(sdl.renderer);
            engine::Canvas soft(160, 120);
            soft.Draw(list);
            const Difference d = Compare(soft.Target(), sdl);
            EXPECT_LT(d.meanAbs, 2.0) << "frame " << frame;
            EXPECT_LT(d.farShare, 0.01) << "frame " << frame;
            if (frame >= 1 && frame <= 5) {
                EXPECT_EQ(backend.directDraws() - straight, 4u) << "frame " << frame;
            }
        }
        // Standing still: copied from the copies made on its first still frame.
        EXPECT_EQ(backend.directDraws(), straight);
        EXPECT_EQ(backend.resamples(), copies);
        EXPECT_GT(backend.resampledCount(), 0u);
    }
}

// What lies under a moving picture is kept from the frame that drew it and
// taken back while the commands under it stay the same; a change under it
// (a shade coming in), a picture standing over it and a lost window all
// still show as the canvas draws them.
TEST(SdlDrawBackend, WhatLiesUnderAMovingPictureIsTakenBackWhileItStaysTheSame) {
    const engine::Sprite disc = Disc();
    const engine::Sprite panel = Panel();
    engine::Sprite back;
    back.bitmap = Gradient(200, 160, false);
    back.rect = {0, 0, 200, 160};
    for (const Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_RGB888)}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SoftwareTarget sdl(200, 160, format);
        ASSERT_TRUE(sdl.renderer) << SDL_GetError();
        app::SdlDrawBackend backend(sdl.renderer, format, sdl.surface);
        FrameDrawList list;
        for (int frame = 0; frame < 14; ++frame) {
            const bool shaded = frame >= 6 && frame < 9;  // a shade under the moving disc for three frames
            list.Begin(200, 160);
            list.DrawSprite(back, engine::Affine2D::Identity());
            list.DrawSliced(panel, {0, 0, 120, 70}, Color::White(), engine::Affine2D::Translate(20, 40));
            if (shaded) list.FillRect({0, 0, 200, 160}, Color{0, 0, 0, 0.4f});
            // Swinging to and fro over the same tiles, turning.
            const float swing = float(frame % 4);
            list.DrawSprite(disc, engine::Affine2D::PlaceSprite(disc, {70 + 12 * swing, 75}, {1.1f, 1}, 13.0f * frame));
            list.DrawSprite(panel, engine::Affine2D::PlaceSprite(panel, {90, 80}, {0.6f, 0.6f}));  // over it, still
            if (frame == 11) backend.Invalidate();
            const uint64_t takenBack = backend.takenBackPixels();
            backend.Draw(list);
            SDL_RenderPresent(sdl.renderer);
            engine::Canvas soft(200, 160);
            soft.Draw(list);
            const Difference d = Compare(soft.Target(), sdl);
            EXPECT_LT(d.meanAbs, 2.0) << "frame " << frame;
            EXPECT_LT(d.farShare, 0.01) << "frame " << frame;
            const uint64_t now = backend.takenBackPixels() - takenBack;
            // Nothing kept yet, everything under it changed, or the window drawn whole.
            // Nothing under it kept yet (on its first frames every picture
            // moves), the shade coming or going, or the window drawn whole.
            const bool none = frame <= 1 || frame == 6 || frame == 9 || frame == 11;
            EXPECT_EQ(now == 0, none) << "frame " << frame << ": " << now << " pixels taken back";
        }
    }
}

TEST(SdlDrawBackend, AFreedPictureLeavesTheRendererAndANewOneIsUploaded) {
    SoftwareTarget sdl(16, 16);
    ASSERT_TRUE(sdl.renderer);
    app::SdlDrawBackend backend(sdl.renderer);
    FrameDrawList list;
    engine::Sprite s;
    s.rect = {0, 0, 8, 8};
    for (int frame = 0; frame < 120; ++frame) {
        // A video-like picture: a new bitmap every frame, the old one dropped.
        s.bitmap = Gradient(8, 8, false);
        list.Begin(16, 16);
        list.DrawSprite(s, engine::Affine2D::Identity());
        backend.Draw(list);
    }
    EXPECT_EQ(backend.uploads(), 120u);
    s.bitmap.reset();
    list.Begin(16, 16);
    backend.Draw(list);
    EXPECT_LE(backend.textureCount(), 61u);  // the dead ones are swept, not kept
}

// Every scene, a while after it starts, looks the same through both backends.
struct SceneCase {
    const char* scene;
    int frames;
};

class SceneFrames : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneFrames, WindowAndScreenshotShowTheSamePicture) {
    const SceneCase c = GetParam();
    app::Options o;
    o.headless = true;
    o.seed = 7;
    o.scene = c.scene;
    o.dataDir = (std::filesystem::temp_directory_path() / ("wobble-draw-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(o.dataDir);
    {
        app::GameSession game(o);
        ASSERT_TRUE(game.Start());
        SoftwareTarget sdl(1080, 1920);
        ASSERT_TRUE(sdl.renderer) << SDL_GetError();
        app::SdlDrawBackend backend(sdl.renderer, sdl.surface->format->format, sdl.surface);
        // The window draws the last frames as they come (only what changed,
        // after the first), then the last one again: by then it copies the
        // pictures resampled once they stood still.
        for (int i = 0; i < c.frames; ++i) {
            game.Step(1.0f / 60);
            if (i + 12 >= c.frames) backend.Draw(game.BuildFrame());
        }
        const FrameDrawList& list = game.BuildFrame();
        ASSERT_EQ(list.Width(), 1080);
        ASSERT_GT(list.Commands().size(), 3u);
        engine::Canvas soft(list.Width(), list.Height());
        soft.Draw(list);
        backend.Draw(list);
        SDL_RenderPresent(sdl.renderer);
        Difference d = Compare(soft.Target(), sdl);
        EXPECT_LT(d.meanAbs, 3.0) << c.scene;
        EXPECT_LT(d.farShare, 0.02) << c.scene;
        if (const char* keep = std::getenv("WOBBLE_KEEP_FRAMES")) {
            engine::WritePng(std::string(keep) + "/" + c.scene + "_soft.png", soft.Target());
            Bitmap b(list.Width(), list.Height());
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) b.At(x, y) = sdl.At(x, y) | 0xFF000000u;
            engine::WritePng(std::string(keep) + "/" + c.scene + "_sdl.png", b);
        }
        game.Quit();
        // As the app does: the scenes go while what they use is still alive.
        engine::World::Reset();
    }
    std::filesystem::remove_all(o.dataDir);
}

const SceneCase kScenes[] = {{"Loading", 20}, {"Home", 90}, {"MixMonsterNormal", 150}, {"MixMonsterRandom", 150}, {"Mixbeat", 90}, {"MonsterBattle", 90}, {"Party", 90}, {"Story", 60}, {"Gallery", 60}, {"Battle", 150}};

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneFrames, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(SceneFramesCover, EveryRegisteredScene) {
    std::string error;
    ASSERT_TRUE(app::RegisterScenes(error)) << error;
    for (const std::string& name : engine::SceneManager::Names()) {
        bool listed = false;
        for (const SceneCase& c : kScenes) listed = listed || name == c.scene;
        EXPECT_TRUE(listed) << name << " is not compared";
    }
}

}  // namespace
