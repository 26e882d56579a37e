// bench-links: wobble_engine
// The canvas's row sampler on its own: a picture turned 30 degrees, at
// three scales, or upright (moved by a fraction of a pixel, scaled,
// mirrored), drawn bilinearly over a canvas, in nanoseconds per pixel
// laid. Pictures of 200x200 (their texels stay in the core's caches) and
// 2048x2048 (16 MB: read from further out), opaque, with clear
// surroundings (a sprite's shape), or tinted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/DrawCommand.h"

namespace {

enum Kind { kOpaque, kClearSurroundings, kTinted };

engine::Bitmap Picture(int size, Kind kind) {
    engine::Bitmap bmp(size, size);
    uint32_t seed = 12345;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint32_t alpha = 255;
            if (kind == kClearSurroundings) {
                const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
                alpha = uint32_t(std::lround(std::clamp((0.42f - std::sqrt(dx * dx + dy * dy)) * 40, 0.0f, 1.0f) * 255));
            }
            auto ch = [alpha](uint32_t v) { return uint8_t((v & 0xFF) * alpha / 255); };
            bmp.At(x, y) = engine::PackPixel(ch(seed >> 8), ch(seed >> 16), ch(seed >> 24), uint8_t(alpha));
        }
    return bmp;
}

engine::Affine2D Placement(int size, int canvas, float scale) {
    using engine::Affine2D;
    const float half = float(canvas) / 2;
    return Affine2D::Translate(half, half) * Affine2D::Rotate(30) * Affine2D::Scale(scale, scale) *
           Affine2D::Translate(-float(size) / 2, -float(size) / 2);
}

// Upright, scaled by `scale` (mirrored below zero) and off whole pixels by
// a fraction, as a walking monster is.
engine::Affine2D UprightPlacement(int size, int canvas, float scale) {
    using engine::Affine2D;
    const float half = float(canvas) / 2 + 0.37f;
    return Affine2D::Translate(half, half - 0.21f) * Affine2D::Scale(scale, std::fabs(scale)) *
           Affine2D::Translate(-float(size) / 2, -float(size) / 2);
}

int CanvasSide(int size) { return size <= 256 ? 400 : 1024; }

void DrawAndCount(benchmark::State& state, const engine::Affine2D& m) {
    const int size = int(state.range(0));
    const Kind kind = Kind(state.range(2));
    const int side = CanvasSide(size);
    const engine::Bitmap pic = Picture(size, kind);
    const engine::Color tint = kind == kTinted ? engine::Color{1.0f, 0.6f, 0.3f, 0.8f} : engine::Color{1, 1, 1, 1};
    const engine::RectI all{0, 0, size, size};

    // Pixels laid per draw, counted from a white picture drawn the same way.
    int64_t pixels = 0;
    {
        engine::Canvas probe(side, side);
        probe.DrawBitmap(engine::Bitmap(size, size, 0xFFFFFFFFu), all, m, {1, 1, 1, 1});
        pixels = std::count_if(probe.Target().pixels.begin(), probe.Target().pixels.end(), [](engine::Pixel p) { return p != 0; });
    }

    engine::Canvas canvas(side, side);
    for (auto _ : state) {
        canvas.DrawBitmap(pic, all, m, tint);
        benchmark::DoNotOptimize(canvas.Target().pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(pixels);
    // Pixels counted in billions, so the inverted rate reads in nanoseconds.
    state.counters["ns_per_pixel"] =
        benchmark::Counter(double(pixels) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Args: picture size, scale in percent, kind.
void BM_Sampler(benchmark::State& state) {
    const int size = int(state.range(0));
    DrawAndCount(state, Placement(size, CanvasSide(size), float(state.range(1)) / 100));
}

// Args: picture size, scale in percent (below zero mirrored), kind.
void BM_SamplerUpright(benchmark::State& state) {
    const int size = int(state.range(0));
    DrawAndCount(state, UprightPlacement(size, CanvasSide(size), float(state.range(1)) / 100));
}

void SamplerCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"size", "scale_pct", "kind"});
    for (int size : {200, 2048})
        for (int scale : {100, 60, 170})
            for (int kind : {kOpaque, kClearSurroundings, kTinted}) b->Args({size, scale, kind});
}
BENCHMARK(BM_Sampler)->Apply(SamplerCases)->Unit(benchmark::kMicrosecond);

void UprightCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"size", "scale_pct", "kind"});
    for (int size : {200, 2048})
        for (int scale : {100, 60, 170, -100})
            for (int kind : {kOpaque, kClearSurroundings, kTinted}) b->Args({size, scale, kind});
}
BENCHMARK(BM_SamplerUpright)->Apply(UprightCases)->Unit(benchmark::kMicrosecond);

}  // namespace
