// Pictures a scene shows only later (its loading screen's splash), made on a
// worker thread when the scene is built and held while it lives, so the
// frame that first shows them only draws them.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Bitmap.h"

namespace content {

class HeldPictures : public engine::Component {
public:
    ~HeldPictures() override;
    void OnDestroy() override;

    // How many of the names are made and held so far.
    size_t heldCount() const;
    // Waits until the worker has gone through every name (tests).
    void Wait();

    // Starts making `names` on a worker, held by a component of `on`.
    static HeldPictures* Add(engine::Object* on, std::vector<std::string> names);

private:
    void Stop();

    std::vector<std::string> names_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const engine::Bitmap>> held_;
    std::jthread worker_;
};

}  // namespace content
