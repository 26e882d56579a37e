// The beat grid of the mixing loop on the mixer's own timeline: cycle k
// starts at frame first + round(k * cycleSeconds * rate), so the beat never
// depends on frame timing. Starts are scheduled a little ahead of the mixer
// (Lookahead), so a slow frame cannot make a cycle start late.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Mixer;
}

class BeatClock {
public:
    // Frames ahead of the mixer's rendered position a start is scheduled at
    // the latest: this frame's audio plus room for a device that renders ahead.
    static int64_t Lookahead(float frameSeconds, int rate);

    void Start(int64_t firstFrame, double cycleSeconds, int rate);
    void Stop() { running_ = false; }
    bool running() const { return running_; }
    int64_t firstFrame() const { return first_; }
    int rate() const { return rate_; }

    int64_t CycleStart(int64_t k) const;
    // The cycle playing at frame (before the first start: -1).
    int64_t CycleAt(int64_t frame) const;
    // How far the cycle playing at frame has run, 0 up to (not including) 1.
    double Progress(int64_t frame) const;

private:
    bool running_ = false;
    int64_t first_ = 0;
    double cycleSeconds_ = 1;
    int rate_ = 48000;
};
