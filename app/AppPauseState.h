// Whether the game is paused as a phone would pause it: while one of the
// ad networks' full-screen ads covers it, or while the player is away from
// the app (window minimised or left, a script's `pause`). The game hears
// each change of the two together once, so an ad that ends while the player
// is still away brings no early resume.
#pragma once

#include <functional>

namespace app {

class AppPauseState {
public:
    // Called with the new state whenever it changes.
    explicit AppPauseState(std::function<void(bool paused)> onChange) : onChange_(std::move(onChange)) {}

    void SetCoveredByAd(bool covered);
    void SetInBackground(bool away);
    bool paused() const { return covered_ || away_; }
    bool inBackground() const { return away_; }

private:
    void Changed(bool wasPaused);
    std::function<void(bool)> onChange_;
    bool covered_ = false, away_ = false;
};

}  // namespace app
