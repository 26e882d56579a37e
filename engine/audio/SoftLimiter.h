// Master-bus limiter: leaves anything below the knee untouched, bends louder
// peaks smoothly towards a ceiling below full scale, and recovers slowly so
// seven loud loops together never clip and never pump audibly.
#pragma once

#include <array>

namespace engine {

class SoftLimiter {
public:
    // knee and ceiling are linear amplitudes (0 < knee < ceiling <= 1);
    // releaseSeconds is how long the gain takes to recover (time constant).
    explicit SoftLimiter(float knee = 0.75f, float ceiling = 0.98f, float releaseSeconds = 0.12f,
                         int sampleRate = 48000);

    // In place on interleaved stereo; non-finite input becomes silence.
    void Process(float* stereo, int frames);
    // Gain applied to the last frame (1 = untouched).
    float gain() const { return 1.0f - depth_; }
    void Reset() { depth_ = 0; }

private:
    static constexpr int kSpan = 256;  // frames worked on at once
    // The curve's lowest gain over bins of peaks above the knee, so most
    // frames are settled without a tanh.
    static constexpr int kBins = 1024;
    static constexpr float kBinsPerUnit = 256.0f;

    float Target(float level) const;
    bool SurelyShallower(float peak, float depth) const;
    void ProcessSpan(float* stereo, int frames);
    float Recover(int frames);

    float knee_, ceiling_, release_;
    // How far the gain sits below 1. Kept this way round, the frame-to-frame
    // step is one multiply and one max, which is what bounds the speed.
    float depth_ = 0;
    std::array<float, kSpan> wanted_{};  // the depth the curve asks of each frame of a span, then its depth
    std::array<float, kBins> lowest_{};  // the curve's lowest gain in each bin of peaks
};

}  // namespace engine
