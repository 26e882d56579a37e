#include "engine/core/FreeLater.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// One thread, drained and joined at exit. Both lists keep their room, so a
// hand-over never allocates.
class Freer {
public:
    static constexpr size_t kRoom = 4096;

    Freer() {
        queue_.reserve(kRoom);
        thread_ = std::thread([this] { Run(); });
    }

    ~Freer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void Hand(std::shared_ptr<const void> item) {
        if (!item) return;
        {
            std::lock_guard lock(mutex_);
            if (queue_.size() < kRoom) {
                queue_.push_back(std::move(item));
            }
        }
        wake_.notify_one();
        // Still here: the list was full, so it goes on this thread after all.
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return queue_.empty() && !busy_; });
    }

private:
    void Run() {
        std::vector<std::shared_ptr<const void>> batch;
        batch.reserve(kRoom);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left
            batch.swap(queue_);
            busy_ = true;
            lock.unlock();
            batch.clear();  // the destructors run here, nobody waiting on the lock
            lock.lock();
            busy_ = false;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::shared_ptr<const void>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

Freer& TheFreer() {
    static Freer freer;
    return freer;
}

}  // namespace

void FreeLater::Start() { TheFreer(); }

void FreeLater::Hand(std::shared_ptr<const void> item) { TheFreer().Hand(std::move(item)); }

void FreeLater::Wait() { TheFreer().Wait(); }

}  // namespace engine
