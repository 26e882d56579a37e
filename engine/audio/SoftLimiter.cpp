#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

SoftLimiter::SoftLimiter(float knee, float ceiling, float releaseSeconds, int sampleRate)
    : knee_(knee), ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))) {
    // The curve falls as the peak rises, so its value two bin edges up is
    // below anything inside a bin, even for a peak rounded into the bin
    // below its own; the margin covers the rounding of the curve itself.
    for (int j = 0; j < kBins; ++j)
        lowest_[j] = Target(knee_ + static_cast<float>(j + 2) / kBinsPerUnit) - 1e-5f;
}

// The gain that maps a peak of `level` onto the soft curve: identity up to the
// knee, then a tanh bend that approaches (but never reaches) the ceiling.
float SoftLimiter::Target(float level) const {
    if (level <= knee_) return 1.0f;
    float span = ceiling_ - knee_;
    float out = knee_ + span * std::tanh((level - knee_) / span);
    return out / level;
}

namespace {

// True when every sample is finite and at most `knee` in size. Counting
// instead of breaking out keeps the loop vectorisable.
bool AllUnder(const float* s, int n, float knee) {
    int over = 0;
    for (int i = 0; i < n; ++i) over += !(std::fabs(s[i]) <= knee);  // NaN and inf count as over
    return over == 0;
}

}  // namespace

// Whether the curve surely asks for less depth than `depth` at this peak
// (above the knee), so its tanh need not be worked out.
bool SoftLimiter::SurelyShallower(float peak, float depth) const {
    const float bin = (peak - knee_) * kBinsPerUnit;
    if (!(bin < static_cast<float>(kBins))) return false;
    return 1.0f - lowest_[static_cast<int>(bin)] < depth;
}

void SoftLimiter::Process(float* s, int frames) {
    // At rest and under the knee every sample stays as it is.
    if (depth_ == 0 && AllUnder(s, 2 * frames, knee_)) return;
    for (int at = 0; at < frames; at += kSpan) ProcessSpan(s + 2 * at, std::min(kSpan, frames - at));
}

void SoftLimiter::ProcessSpan(float* s, int frames) {
    // Within a span the depth shrinks by the release at most (the curve can
    // only deepen it), so it stays above this bound; room for rounding kept.
    const float least = depth_ * std::pow(release_, static_cast<float>(frames)) * (1 - 1e-4f);
    // First the depth the curve asks of every frame, away from the serial
    // part below; a frame that surely asks less than the depth can reach
    // asks for none. Peaks first, in a loop simple enough to vectorise.
    for (int i = 0; i < frames; ++i) {
        float& l = s[2 * i];
        float& r = s[2 * i + 1];
        l = std::isfinite(l) ? l : 0.0f;
        r = std::isfinite(r) ? r : 0.0f;
        wanted_[i] = std::max(std::fabs(l), std::fabs(r));
    }
    for (int i = 0; i < frames; ++i) {
        const float peak = wanted_[i];
        wanted_[i] = peak <= knee_ || SurelyShallower(peak, least) ? 0.0f : 1.0f - Target(peak);
    }
    // Instant attack keeps every sample under the ceiling; the slow release
    // avoids a gain that flutters with the waveform.
    float depth = depth_;
    for (int i = 0; i < frames; ++i) {
        depth = std::max(depth * release_, wanted_[i]);
        const float gain = 1.0f - depth;
        s[2 * i] *= gain;
        s[2 * i + 1] *= gain;
    }
    // Below half a float step under 1 the gain is exactly 1: at rest again.
    depth_ = depth < 0x1p-25f ? 0.0f : depth;
}

}  // namespace engine
