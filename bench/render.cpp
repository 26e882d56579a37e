// One software-rendered 1080x1920 frame: a background, 60 transformed
// sprites and 20 cached text labels.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/FrameDrawList.h"
#include "engine/gfx/Text.h"

namespace {

// Members are destroyed in reverse order, so the text cache goes before the rasterizer whose
// address it was given, and the sprite pointers go before the registry they came from.
struct Scene {
    engine::SpriteRegistry reg;
    content::art::CairoTextRasterizer ras;
    std::unique_ptr<engine::TextCache> texts;
    std::vector<const engine::Sprite*> sprites;
    Scene() {
        content::RegisterArt(reg);
        texts = std::make_unique<engine::TextCache>(&ras);
        const char* names[] = {"head/3", "eyes/5", "mouth/2", "acc/7", "body/4/torso", "ui/btn_green",
                               "ui/coin", "ui/star_filled", "head/3/icon", "ui/btn_close"};
        // The draw loop dereferences these pointers unchecked, so each name has to be one that
        // RegisterArt registers.
        for (const char* n : names) sprites.push_back(reg.Find(n));
        reg.Find("bg/1");
    }
};

void BM_RenderFrame(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count; being
    // static, the scene is built once, outside the timed loop.
    static Scene scene;
    engine::Canvas canvas(1080, 1920);
    const engine::Sprite& bg = *scene.reg.Find("bg/1");
    engine::TextStyle st;
    st.fontSize = 44;
    st.outlineWidth = 4;
    engine::FrameDrawList labels;
    int frame = 0;
    for (auto _ : state) {
        canvas.DrawSprite(bg, engine::Affine2D::Identity());
        for (int i = 0; i < 60; ++i) {
            const engine::Sprite& s = *scene.sprites[i % scene.sprites.size()];
            // Six columns by ten rows, 180 apart: i = 59 lands at x = 990, y = 1740.
            float x = 90.0f + (i % 6) * 180, y = 120.0f + (i / 6) * 180;
            float scale = 0.3f + 0.05f * (i % 5);
            // The angle grows by one with each frame, so no sprite repeats its last transform; i =
            // 59 on frame 0 gives 767 % 360 = 47.
            canvas.DrawSprite(s, engine::Affine2D::PlaceSprite(s, {x, y}, {scale, scale}, float((i * 13 + frame) % 360)));
        }
        for (int i = 0; i < 20; ++i) {
            // Odd rows share one marked-up string and even rows have their own, so a frame asks
            // for eleven different texts, the same ones every frame.
            auto label = scene.texts->Get(i % 2 ? "新模式需<color=red>3</color>怪物解锁" : "Coins: " + std::to_string(i), st);
            labels.Begin(canvas.Width(), canvas.Height());
            // Taking off half the label's size centres it on x = 540, the middle of the canvas.
            labels.DrawGlyphRun(*label, engine::Affine2D::Translate(540 - label->width * 0.5f, 100.0f + i * 90 - label->height * 0.5f));
            canvas.Draw(labels);
        }
        benchmark::DoNotOptimize(canvas.Target().pixels.data());
        ++frame;
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The big sprite cost: a full-screen background blit and a rotated, scaled copy.
void BM_Background(benchmark::State& state) {
    static Scene scene;
    engine::Canvas canvas(1080, 1920);
    const engine::Sprite& bg = *scene.reg.Find("bg/1");
    // Argument 0 draws the background upright, 1 draws it turned and enlarged about the canvas
    // centre.
    const bool rotated = state.range(0) != 0;
    for (auto _ : state) {
        canvas.DrawSprite(bg, rotated ? engine::Affine2D::PlaceSprite(bg, {540, 960}, {1.2f, 1.2f}, 7)
                                      : engine::Affine2D::Identity());
        benchmark::DoNotOptimize(canvas.Target().pixels.data());
    }
}
BENCHMARK(BM_Background)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
