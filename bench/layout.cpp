// bench-links: wobble_ui
// Cost of the rectangles of a nested UI at depths 2, 8 and 14: a size change
// at the top followed by the corners of the deepest rectangle (every level
// worked out again, once), and the same question asked again with nothing
// changed. Unchanged, the deepest rectangle is read from what was worked out
// (BM_LayoutUnchangedRect costs the same at every depth); its corners are
// then carried through each level's Transform to the canvas, since a
// Transform keeps no world matrix, so BM_LayoutUnchanged costs one step per
// level. None of them may grow faster than the depth.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace {

// A canvas-sized root and a chain of `depth` rectangles, each inset in its parent.
engine::RectTransform* Chain(int depth, engine::RectTransform*& root) {
    engine::World::Reset();
    engine::Object* o = engine::Object::Create("root");
    root = o->AddComponent<engine::RectTransform>();
    root->SetSizeDelta({1080, 1920});
    engine::RectTransform* rt = root;
    for (int i = 0; i < depth; ++i) {
        o = engine::Object::Create("level", o);
        rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({-20, -20});
        rt->SetAnchoredPosition({3, -2});
        o->transform().SetLocalEulerAngles({0, 0, i % 3 == 0 ? 5.0f : 0.0f});
    }
    return rt;
}

void BM_LayoutAfterChange(benchmark::State& state) {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* leaf = Chain(static_cast<int>(state.range(0)), root);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        root->SetSizeDelta({wide ? 1200.0f : 1080.0f, 1920});
        auto c = leaf->GetWorldCorners();
        benchmark::DoNotOptimize(c);
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_LayoutAfterChange)->Arg(2)->Arg(8)->Arg(14);

void BM_LayoutUnchanged(benchmark::State& state) {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* leaf = Chain(static_cast<int>(state.range(0)), root);
    for (auto _ : state) {
        auto c = leaf->GetWorldCorners();
        benchmark::DoNotOptimize(c);
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_LayoutUnchanged)->Arg(2)->Arg(8)->Arg(14);

void BM_LayoutUnchangedRect(benchmark::State& state) {
    engine::RectTransform* root = nullptr;
    engine::RectTransform* leaf = Chain(static_cast<int>(state.range(0)), root);
    for (auto _ : state) {
        auto r = leaf->rect();
        benchmark::DoNotOptimize(r);
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_LayoutUnchangedRect)->Arg(2)->Arg(8)->Arg(14);

}  // namespace
