#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(float knee, float ceiling, float releaseSeconds, int sampleRate)
    : knee_(knee), ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))) {}

// The gain that maps a peak of `level` onto the soft curve: identity up to the
// knee, then a tanh bend that approaches (but never reaches) the ceiling.
float SoftLimiter::Target(float level) const {
    if (level <= knee_) return 1.0f;
    float span = ceiling_ - knee_;
    float out = knee_ + span * std::tanh((level - knee_) / span);
    return out / level;
}

void SoftLimiter::Process(float* s, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = s[2 * i];
        float& r = s[2 * i + 1];
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        float peak = std::max(std::fabs(l), std::fabs(r));
        // Instant attack keeps this very sample under the ceiling; the slow
        // release avoids a gain that flutters with the waveform.
        float recovered = 1.0f - (1.0f - gain_) * release_;
        gain_ = std::min(recovered, Target(peak));
        l *= gain_;
        r *= gain_;
    }
}

}  // namespace engine
