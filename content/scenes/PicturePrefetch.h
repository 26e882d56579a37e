// Makes the pictures a scene is about to show on worker threads, from the
// baked content (nothing happens when pictures are drawn at run time: drawing
// stays on the main thread), and the sounds it opens with (decoded from the
// baked files, or synthesised). It starts at once and holds them, so the
// sweeps of unused pictures leave them, until the next scene has run for a
// second (a scene makes some of its objects in its first frames) or another
// scene replaces that one; then it lets them go and releases at once those
// nothing asked for.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/gfx/Bitmap.h"

namespace content {

class PicturePrefetch : public engine::Component {
public:
    // Frames the pictures are held into the next scene.
    static constexpr int kHoldFrames = 60;

    ~PicturePrefetch() override;
    void Update() override;
    void OnDestroy() override;

    // How many of the names are made and held so far.
    size_t heldCount() const;
    // How many of the sounds are made and held so far.
    size_t heldClipCount() const;
    // Waits until the workers have gone through every name (tests, benchmarks).
    void Wait();
    // Ready once the workers have gone through every name or were stopped.
    std::shared_future<void> made() const { return made_; }

    // Starts making `names` (in that order) on `workers` threads, from an
    // object that survives scene changes. Made for the scenes `forScenes`
    // (any next scene when none are named), the pictures are let go as soon
    // as another scene is asked for. The sounds `clips` are made first: a
    // scene takes them while it is built.
    static PicturePrefetch* Add(std::vector<std::string> names, int workers = 1,
                                std::vector<std::string> forScenes = {}, std::vector<std::string> clips = {});
    // The next scene is `scene`: the prefetches of the current scene made
    // for others, and those still held for the current scene's start, stop
    // and let go of their pictures before that scene's own are made beside them.
    static void LetGoUnlessFor(const std::string& scene);

private:
    void Stop();
    bool IsFor(const std::string& scene) const;
    // Stops, lets go and leaves; the pictures nothing else holds go at once.
    void Finish();

    std::vector<std::string> clips_;
    std::vector<std::string> names_;
    std::string scene_;   // the scene it was made in
    std::vector<std::string> for_;  // the scenes it is made for (none: any)
    std::string target_;  // the scene after it, once it is in
    int framesAway_ = 0;
    std::atomic<size_t> next_{0};
    std::atomic<int> working_{0};
    std::promise<void> done_;
    std::shared_future<void> made_ = done_.get_future().share();
    std::vector<std::jthread> workers_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const engine::Bitmap>> held_;
    std::vector<engine::ClipPtr> heldClips_;
};

}  // namespace content
