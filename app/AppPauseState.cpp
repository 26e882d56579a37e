/*
 * Merges two reasons for pausing into one state: each setter notes paused() before its change, and
 * Changed reports only a difference.
 */
#include "app/AppPauseState.h"

namespace app {

void AppPauseState::SetCoveredByAd(bool covered) {
    const bool was = paused();
    covered_ = covered;
    Changed(was);
}

void AppPauseState::SetInBackground(bool away) {
    const bool was = paused();
    away_ = away;
    Changed(was);
}

void AppPauseState::Changed(bool wasPaused) {
    if (paused() != wasPaused && onChange_) onChange_(paused());
}

}  // namespace app
