// A full stage: 7 heads and 7 bodies dancing, updated, posed and turned into
// draw lists once per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/skeletons/Skeletons.h"
#include "engine/skeleton/AnimationState.h"

namespace {

// Couples a pose with the player that drives it; both are built from the same skeleton data.
struct Fighter {
    engine::Skeleton skeleton;
    engine::AnimationState state;
    explicit Fighter(std::shared_ptr<const engine::SkeletonData> d) : skeleton(d), state(d) {}
};

void BM_StageOf14(benchmark::State& st) {
    using content::Skeletons;
    std::vector<std::unique_ptr<Fighter>> stage;
    // Seven passes, each adding one head and one body, give the 14 fighters the benchmark is named
    // for.
    for (int i = 0; i < 7; ++i) {
        auto head = std::make_unique<Fighter>(Skeletons::Head());
        auto body = std::make_unique<Fighter>(Skeletons::Body());
        head->skeleton.SetSkin(std::to_string(i * 3));
        body->skeleton.SetSkin(std::to_string(i * 3));
        // Head and body play the same dance but differ between pairs: i = 4 gives skin "12" and
        // DanceAnimation(8, 1).
        std::string dance = Skeletons::DanceAnimation(i * 2, i % 3);
        head->state.SetAnimation(0, dance, true);
        body->state.SetAnimation(0, dance, true);
        stage.push_back(std::move(head));
        stage.push_back(std::move(body));
    }
    size_t items = 0;
    for (auto _ : st) {
        for (auto& f : stage) {
            // The order matters: time moves on first, Apply poses the skeleton from the new time,
            // and world transforms follow from that pose before the draw list is read.
            f->state.Update(1.0f / 60.0f);
            f->state.Apply(f->skeleton);
            f->skeleton.UpdateWorldTransform();
            items += f->skeleton.drawList().items.size();
        }
        benchmark::DoNotOptimize(items);
    }
    // The 14 must match the stage built above, or the items per second come out wrong.
    st.SetItemsProcessed(int64_t(st.iterations()) * 14);
}
BENCHMARK(BM_StageOf14);

// Restarting a one-shot on every fighter each frame, as the beat loop does.
void BM_RestartOneShots(benchmark::State& st) {
    using content::Skeletons;
    auto data = Skeletons::Body();
    std::vector<std::unique_ptr<Fighter>> stage;
    for (int i = 0; i < 14; ++i) stage.push_back(std::make_unique<Fighter>(data));
    int k = 0;
    for (auto _ : st) {
        for (auto& f : stage) {
            // Both arguments come from k, so the pairs repeat after 18 frames; k = 19 gives (1,
            // 1). Fetching the name is inside the timed loop and so is part of the result.
            f->state.SetAnimation(0, Skeletons::DanceAnimation(k % 18, k % 3), false);
            f->state.Update(1.0f / 60.0f);
            f->state.Apply(f->skeleton);
            f->skeleton.UpdateWorldTransform();
        }
        ++k;
    }
}
BENCHMARK(BM_RestartOneShots);

// Building every rig from scratch (first use at start-up).
void BM_BuildRigs(benchmark::State& st) {
    using Rig = content::Skeletons::Rig;
    // One iteration builds all five rigs, so the reported time is their sum.
    for (auto _ : st)
        for (Rig r : {Rig::Head, Rig::Body, Rig::Hand, Rig::Mouth, Rig::Emote})
            benchmark::DoNotOptimize(content::Skeletons::Build(r));
}
BENCHMARK(BM_BuildRigs)->Unit(benchmark::kMillisecond);

}  // namespace
