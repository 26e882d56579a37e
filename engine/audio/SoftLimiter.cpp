#include "engine/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Vectorise.h"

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
AUDIO_VECTORISE bool AllUnder(const float* s, int n, float knee) {
    int over = 0;
    for (int i = 0; i < n; ++i) over += !(std::fabs(s[i]) <= knee);  // NaN and inf count as over
    return over == 0;
}

// Non-finite samples become silence; the louder side of every frame goes
// into peaks. Returns how many frames are past the knee.
AUDIO_VECTORISE int Peaks(float* __restrict s, float* __restrict peaks, int frames, float knee) {
    int over = 0;
    for (int i = 0; i < frames; ++i) {
        const float l = std::isfinite(s[2 * i]) ? s[2 * i] : 0.0f;
        const float r = std::isfinite(s[2 * i + 1]) ? s[2 * i + 1] : 0.0f;
        s[2 * i] = l;
        s[2 * i + 1] = r;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        peaks[i] = peak;
        over += peak > knee;
    }
    return over;
}

AUDIO_VECTORISE void ApplyGains(float* __restrict s, const float* __restrict depth, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float gain = 1.0f - depth[i];
        s[2 * i] *= gain;
        s[2 * i + 1] *= gain;
    }
}

}  // namespace

// Whether the curve surely asks for less depth than `depth` at this peak
// (above the knee), so its tanh need not be worked out.
bool SoftLimiter::SurelyShallower(float peak, float depth) const {
    const float bin = (peak - knee_) * kBinsPerUnit;
    if (!(bin < static_cast<float>(kBins))) return false;
    return 1.0f - lowest_[static_cast<int>(bin)] < depth;
}

// The depth of every frame, d = max(d_before * release, wanted), in place of
// wanted_; returns the last. One chain of multiply and max is the slow part,
// so the span is cut into lanes, each run from no depth at the same time;
// then the depth carried into a lane decays along it only until the lane's
// own depth reaches it (rounding is monotonic, so from there it never wins
// again). The result is bit for bit the one chain's.
float SoftLimiter::Recover(int frames) {
    constexpr int kLanes = 8;
    const int per = (frames + kLanes - 1) / kLanes;
    std::array<float, kLanes> own{};
    for (int j = 0; j < per; ++j)
        for (int b = 0; b < kLanes; ++b)
            if (const int i = b * per + j; i < frames) wanted_[i] = own[b] = std::max(own[b] * release_, wanted_[i]);
    float carry = depth_;
    for (int b = 0; b < kLanes; ++b) {
        const int begin = b * per, end = std::min(frames, begin + per);
        int i = begin;
        for (; i < end; ++i) {
            carry *= release_;
            if (!(carry > wanted_[i])) break;
            wanted_[i] = carry;
        }
        if (i < end) carry = wanted_[end - 1];
    }
    return frames > 0 ? wanted_[frames - 1] : depth_;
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
    const int over = Peaks(s, wanted_.data(), frames, knee_);
    // Instant attack keeps every sample under the ceiling; the slow release
    // avoids a gain that flutters with the waveform. wanted_ becomes the
    // depth of every frame, then the gains go on in a loop of their own.
    float depth = depth_;
    if (over == 0) {
        // Nothing asks for depth: it only recovers.
        for (int i = 0; i < frames; ++i) wanted_[i] = depth *= release_;
    } else {
        for (int i = 0; i < frames; ++i) {
            const float peak = wanted_[i];
            wanted_[i] = peak <= knee_ || SurelyShallower(peak, least) ? 0.0f : 1.0f - Target(peak);
        }
        depth = Recover(frames);
    }
    ApplyGains(s, wanted_.data(), frames);
    // Below half a float step under 1 the gain is exactly 1: at rest again.
    depth_ = depth < 0x1p-25f ? 0.0f : depth;
}

}  // namespace engine
