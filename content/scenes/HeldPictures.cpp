#include "content/scenes/HeldPictures.h"

#include "engine/core/Object.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {

HeldPictures::~HeldPictures() { Stop(); }

HeldPictures* HeldPictures::Add(engine::Object* on, std::vector<std::string> names) {
    auto* h = on->AddComponent<HeldPictures>();
    h->names_ = std::move(names);
    h->worker_ = std::jthread([h](std::stop_token stop) {
        for (const std::string& name : h->names_) {
            if (stop.stop_requested()) return;
            // Null when it is being made elsewhere or the store lacks it: then
            // it is made where it is first drawn, as without this.
            std::shared_ptr<const engine::Bitmap> made = engine::SpriteRegistry::Global().Prepare(name);
            if (!made) continue;
            std::lock_guard lock(h->mutex_);
            h->held_.push_back(std::move(made));
        }
    });
    return h;
}

void HeldPictures::OnDestroy() { Stop(); }

void HeldPictures::Stop() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    held_.clear();
}

size_t HeldPictures::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void HeldPictures::Wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace content
