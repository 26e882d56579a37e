// A small pool that takes items back by polling them: once per frame, on the
// first Get() of the frame, every handed-out item that is no longer busy goes
// back to the free queue (first freed, first reused). Once warm it allocates
// nothing.
#pragma once

#include <list>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

template <class T>
class PoolPolling {
public:
    explicit PoolPolling(engine::Prefab proto, engine::Object* parent = nullptr)
        : proto_(std::move(proto)), parent_(parent) {}
    virtual ~PoolPolling() = default;

    const engine::Prefab& proto() const { return proto_; }

    T* Get() {
        if (lastCheckFrame != engine::Time::frameCount()) {
            lastCheckFrame = engine::Time::frameCount();
            CheckInUse();
        }
        T* item = nullptr;
        while (!item && poolCount_ > 0) item = PopFree().Get();  // skip copies destroyed elsewhere
        if (!item) {
            item = engine::Instantiate<T>(proto_, parent_.Get());
            if (!item) return nullptr;
        }
        if (nodePool.empty()) {
            inuse.emplace_back(item);
        } else {
            nodePool.front() = engine::Ref<T>(item);
            inuse.splice(inuse.end(), nodePool, nodePool.begin());
        }
        item->gameObject()->SetActive(true);
        return item;
    }

    void CheckInUse() {
        for (auto it = inuse.begin(); it != inuse.end();) {
            auto next = std::next(it);
            T* item = it->Get();
            if (!item || !IsActive(item)) {
                if (item) {
                    item->gameObject()->SetActive(false);
                    PushFree(*it);
                }
                nodePool.splice(nodePool.begin(), inuse, it);
            }
            it = next;
        }
    }

    // Whether an item is still busy.
    virtual bool IsActive(T* item) = 0;

    int lastCheckFrame = -1;
    std::list<engine::Ref<T>> inuse;
    std::list<engine::Ref<T>> nodePool;  // spare nodes for `inuse`
    size_t freeCount() const { return poolCount_; }

private:
    // `pool`: a ring buffer so reuse order is first-in first-out without
    // allocating once it has grown.
    void PushFree(engine::Ref<T> r) {
        if (poolCount_ == ring_.size()) {
            std::vector<engine::Ref<T>> bigger(ring_.empty() ? 8 : ring_.size() * 2);
            for (size_t i = 0; i < poolCount_; ++i) bigger[i] = ring_[(poolHead_ + i) % ring_.size()];
            ring_ = std::move(bigger);
            poolHead_ = 0;
        }
        ring_[(poolHead_ + poolCount_) % ring_.size()] = r;
        ++poolCount_;
    }
    engine::Ref<T> PopFree() {
        engine::Ref<T> r = ring_[poolHead_];
        poolHead_ = (poolHead_ + 1) % ring_.size();
        --poolCount_;
        return r;
    }

    engine::Prefab proto_;
    engine::Ref<engine::Object> parent_;
    std::vector<engine::Ref<T>> ring_;
    size_t poolHead_ = 0, poolCount_ = 0;
};
