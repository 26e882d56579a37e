/*
 * Converts between cycle numbers and mixer frames. CycleStart holds the one formula, and CycleAt
 * and Progress both go through it, so they agree on where each rounded boundary lies.
 */
#include "game/mixbeat/BeatClock.h"

#include <cmath>

// A frame of 0.02 s at 48000 gives 960 + 2048 = 3008 frames; a NaN, infinite or negative time
// counts as 0 and leaves 2048.
int64_t BeatClock::Lookahead(float frameSeconds, int rate) {
    const double frame = std::isfinite(frameSeconds) && frameSeconds > 0 ? frameSeconds : 0;
    return static_cast<int64_t>(std::ceil(frame * rate)) + 2048;
}

void BeatClock::Start(int64_t firstFrame, double cycleSeconds, int rate) {
    running_ = true;
    first_ = firstFrame;
    // A zero length would divide by zero in CycleAt and keep its second loop running for ever.
    cycleSeconds_ = cycleSeconds > 0 ? cycleSeconds : 1;
    rate_ = rate > 0 ? rate : 48000;
}

// Rounding the whole product, not adding up rounded lengths, keeps errors from piling up.
int64_t BeatClock::CycleStart(int64_t k) const {
    return first_ + std::llround(static_cast<double>(k) * cycleSeconds_ * rate_);
}

int64_t BeatClock::CycleAt(int64_t frame) const {
    if (frame < first_) return -1;
    auto k = static_cast<int64_t>(std::floor(static_cast<double>(frame - first_) / (cycleSeconds_ * rate_)));
    // The rounding of the starts can put a frame one cycle off the estimate.
    while (k > 0 && CycleStart(k) > frame) --k;
    while (CycleStart(k + 1) <= frame) ++k;
    return k;
}

double BeatClock::Progress(int64_t frame) const {
    const int64_t k = CycleAt(frame);
    if (k < 0) return 0;
    const int64_t a = CycleStart(k), b = CycleStart(k + 1);
    return b > a ? static_cast<double>(frame - a) / static_cast<double>(b - a) : 0;
}
