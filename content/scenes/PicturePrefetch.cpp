#include "content/scenes/PicturePrefetch.h"

#include <algorithm>

#include "content/audio/Sounds.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {

PicturePrefetch::~PicturePrefetch() { Stop(); }

PicturePrefetch* PicturePrefetch::Add(std::vector<std::string> names, int workers, std::vector<std::string> forScenes,
                                      std::vector<std::string> clips) {
    auto* o = engine::Object::Create("PicturePrefetch");
    engine::DontDestroyOnLoad(o);
    auto* p = o->AddComponent<PicturePrefetch>();
    p->names_ = std::move(names);
    p->clips_ = std::move(clips);
    p->for_ = std::move(forScenes);
    p->scene_ = engine::SceneManager::ActiveSceneName();
    if ((p->names_.empty() && p->clips_.empty()) || workers < 1) {
        p->done_.set_value();
        return p;
    }
    p->working_ = workers;
    for (int w = 0; w < workers; ++w)
        p->workers_.emplace_back([p](std::stop_token stop) {
            engine::SpriteRegistry& reg = engine::SpriteRegistry::Global();
            const size_t clips = p->clips_.size();
            for (size_t i; !stop.stop_requested() && (i = p->next_++) < clips + p->names_.size();) {
                if (i < clips) {
                    // A sound another thread is making is waited for here, off the main thread.
                    engine::ClipPtr clip = Sounds::Get(p->clips_[i]);
                    if (!clip) continue;
                    std::lock_guard lock(p->mutex_);
                    p->heldClips_.push_back(std::move(clip));
                    continue;
                }
                // One already shown is held too: its objects may go before the next scene takes it.
                std::shared_ptr<const engine::Bitmap> kept = reg.Prepare(p->names_[i - clips]);
                if (!kept) continue;
                std::lock_guard lock(p->mutex_);
                p->held_.push_back(std::move(kept));
            }
            if (--p->working_ == 0) p->done_.set_value();
        });
    return p;
}

void PicturePrefetch::Update() {
    const std::string& active = engine::SceneManager::ActiveSceneName();
    if (target_.empty()) {
        if (active == scene_) return;
        // The next scene is in: what it has not asked for by now is not needed at its start.
        target_ = active;
        for (auto& w : workers_) w.request_stop();
    }
    // Held only while that scene starts: back in the scene it was made in,
    // or on to a third, it goes.
    if (active == target_ && IsFor(active) && ++framesAway_ < kHoldFrames) return;
    Finish();
}

bool PicturePrefetch::IsFor(const std::string& scene) const {
    return for_.empty() || std::find(for_.begin(), for_.end(), scene) != for_.end();
}

void PicturePrefetch::Finish() {
    Stop();
    engine::SpriteRegistry::Global().ReleaseUnused(true);
    Sounds::ReleaseUnused(true);
    engine::Destroy(gameObject());
}

void PicturePrefetch::LetGoUnlessFor(const std::string& scene) {
    const std::string& active = engine::SceneManager::ActiveSceneName();
    for (PicturePrefetch* p : engine::FindObjectsOfType<PicturePrefetch>(true)) {
        // Held into this scene for its start: it is leaving already.
        const bool holding = !p->target_.empty();
        if (holding || (p->scene_ == active && !p->IsFor(scene))) p->Finish();
    }
}

void PicturePrefetch::OnDestroy() { Stop(); }

void PicturePrefetch::Stop() {
    for (auto& w : workers_) w.request_stop();
    workers_.clear();  // joins
    std::lock_guard lock(mutex_);
    held_.clear();
    heldClips_.clear();
}

size_t PicturePrefetch::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

size_t PicturePrefetch::heldClipCount() const {
    std::lock_guard lock(mutex_);
    return heldClips_.size();
}

void PicturePrefetch::Wait() {
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

}  // namespace content
