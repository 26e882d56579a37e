// Objects handed over are destroyed off the calling thread, all of them, and
// only once nobody else owns them.
#include "engine/core/FreeLater.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Noted {
    std::atomic<int>* destroyed;
    std::thread::id* on;
    ~Noted() {
        *on = std::this_thread::get_id();
        destroyed->fetch_add(1);
    }
};

TEST(FreeLater, DestroysWhatItIsHandedOffTheCallingThreadOnceNobodyHoldsIt) {
    std::atomic<int> destroyed{0};
    std::thread::id on;
    auto kept = std::make_shared<const Noted>(Noted{&destroyed, &on});
    std::vector<std::shared_ptr<const Noted>> items;
    for (int i = 0; i < 100; ++i) items.push_back(std::make_shared<const Noted>(Noted{&destroyed, &on}));
    // The temporaries above were destroyed as they were copied in.
    const int before = destroyed.load();
    for (auto& item : items) engine::FreeLater::Hand(std::move(item));
    engine::FreeLater::Hand(kept);
    engine::FreeLater::Wait();
    EXPECT_EQ(destroyed.load() - before, 100);
    EXPECT_NE(on, std::this_thread::get_id());
    kept.reset();  // the last owner was here: it goes now, on this thread
    EXPECT_EQ(destroyed.load() - before, 101);
    EXPECT_EQ(on, std::this_thread::get_id());
    engine::FreeLater::Hand(nullptr);
    engine::FreeLater::Wait();  // nothing handed: returns at once
}

}  // namespace
