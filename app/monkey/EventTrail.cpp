/*
 * Keeps the newest kKept event lines and the current scene name behind one mutex; readers get
 * copies made under the lock, so no reference to the guarded data gets out.
 */
#include "app/monkey/EventTrail.h"

namespace app {

void EventTrail::Add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    while (lines_.size() > kKept) lines_.pop_front();
}

void EventTrail::SetScene(std::string scene) {
    std::lock_guard lock(mutex_);
    scene_ = std::move(scene);
}

std::string EventTrail::scene() const {
    std::lock_guard lock(mutex_);
    return scene_;
}

std::string EventTrail::Text() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const std::string& l : lines_) out += "  " + l + "\n";
    return out;
}

}  // namespace app
