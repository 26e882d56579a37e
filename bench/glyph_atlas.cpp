// bench-links: wobble_art wobble_engine
// A label whose text changes while it shows (a coin count): laid out from
// glyphs the atlas already holds, against painting the whole label again
// with Cairo, as each new text cost before labels came from the atlas.
#include <benchmark/benchmark.h>

#include <string>

#include "content/art/CairoText.h"
#include "engine/gfx/Text.h"

namespace {

engine::TextStyle CoinStyle() {
    engine::TextStyle st;
    st.fontSize = 56;
    st.outlineWidth = 4;
    return st;
}

// Each iteration a new count, so nothing comes from the cache of whole texts.
void BM_NewLabelFromAtlas(benchmark::State& state) {
    content::art::CairoTextRasterizer ras;
    engine::TextCache cache(&ras, 16);
    const engine::TextStyle st = CoinStyle();
    for (int i = 0; i < 2000; ++i) cache.Get(std::to_string(i), st);  // every digit on every phase
    const size_t rasterised = cache.Renders();
    int coins = 2000;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get(std::to_string(coins++), st));
    state.counters["glyphs_rasterised"] = double(cache.Renders() - rasterised);
}
BENCHMARK(BM_NewLabelFromAtlas)->Unit(benchmark::kMicrosecond);

void BM_NewLabelPaintedWhole(benchmark::State& state) {
    content::art::CairoTextRasterizer ras;
    const engine::TextStyle st = CoinStyle();
    int coins = 2000;
    for (auto _ : state)
        benchmark::DoNotOptimize(ras.Render({{std::to_string(coins++), engine::Color::White()}}, st).pixels.data());
}
BENCHMARK(BM_NewLabelPaintedWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
