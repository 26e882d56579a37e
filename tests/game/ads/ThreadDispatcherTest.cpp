// Run under ThreadSanitizer (the tsan preset picks suites named Thread*).
#include <atomic>
#include <thread>

#include "tests/game/ads/ServiceFixture.h"

using gametest::ServiceTest;

class ThreadDispatcherTest : public ServiceTest {};

// Each thread writes its own number sequence through the dispatcher. Order is promised per thread,
// not between threads, so every sequence is checked by itself.
TEST_F(ThreadDispatcherTest, CallbacksFromManyThreadsRunOnceEachOnTheMainThreadInOrder) {
    StartServices();
    constexpr int kThreads = 6, kEach = 400;
    const auto mainId = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);  // written on the main thread only
    std::atomic<int> offMain{0};
    // Holds the threads back until all are created, so they enqueue at the same time rather than
    // one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    seen[t].push_back(i);
                    // Work queued from inside an entry runs on a later frame.
                    if (i == kEach - 1) MainThreadDispatcher::Enqueue([&, t] { seen[t].push_back(-1); });
                });
                if (i % 50 == 0) std::this_thread::yield();
            }
        });
    go = true;
    // The frame limit turns a lost entry into a failed check instead of an endless loop.
    for (int frame = 0; frame < 2000 && MainThreadDispatcher::PendingCount() + 1 > 0; ++frame) {
        engine::World::Get().Step(1.0f / 60);
        bool done = true;
        // The -1 is queued from inside a thread's last entry, so seeing it at the end means that
        // thread's 400 numbers have all run.
        for (auto& v : seen) done = done && !v.empty() && v.back() == -1;
        if (done) break;
    }
    // The threads hold references to the local variables and must have ended before those go away.
    for (auto& th : threads) th.join();
    Run(0.1);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        // 400 numbers plus the closing -1 make 401; fewer means a lost entry, more a repeated one.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach + 1));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(ThreadDispatcherTest, SdkThreadAdCallbacksWhileTheLoopRuns) {
    // App-open and consent results come from the SDK thread and go through
    // the dispatcher; meanwhile other threads keep enqueueing.
    StartServices();
    AddAds();
    AppOpenAdManager* aoa = services->AddComponent<AppOpenAdManager>();
    aoa->isStart = false;
    std::atomic<bool> stop{false};
    std::atomic<int> ran{0}, queued{0};
    std::thread noise([&] {
        // At least one, even when the rounds finish before this thread runs.
        do {
            MainThreadDispatcher::Enqueue([&] { ++ran; });
            ++queued;
            std::this_thread::yield();
        } while (!stop);
    });
    for (int round = 0; round < 20; ++round) {
        // Each round shows an ad, so Init is called again to load the next. One second covers the
        // 0.5 s latency.
        aoa->Init();
        Run(1);
        ASSERT_TRUE(aoa->IsAdAvailable());
        int done = 0;
        aoa->ShowAdIfAvailable([&] { ++done; });
        Run(0.2);
        player().AdClose();
        Run(0.2);
        // The callback has to run exactly once per shown ad, after the close.
        EXPECT_EQ(done, 1);
    }
    stop = true;
    // The counts are compared only after the join. While the thread runs, an entry may already
    // have executed before queued is raised.
    noise.join();
    Run(0.1);
    EXPECT_GT(ran.load(), 0);
    EXPECT_EQ(ran.load(), queued.load());
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(ThreadDispatcherTest, EnqueueAsyncCompletesOrCarriesTheException) {
    StartServices();
    auto ok = MainThreadDispatcher::EnqueueAsync([] {});
    auto bad = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("boom"); });
    // Frames must run before get: the entries execute on this thread, so waiting on the futures
    // first would block it for good.
    Run(0.05);
    EXPECT_NO_THROW(ok.get());
    EXPECT_THROW(bad.get(), std::runtime_error);
    // Once the world is gone there is no dispatcher left, and asking for one must throw.
    engine::World::Reset();
    EXPECT_THROW(MainThreadDispatcher::Instance(), std::runtime_error);
}
