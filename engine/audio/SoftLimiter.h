// Master-bus limiter: leaves anything below the knee untouched, bends louder
// peaks smoothly towards a ceiling below full scale, and recovers slowly so
// seven loud loops together never clip and never pump audibly.
#pragma once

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
    float gain() const { return gain_; }
    void Reset() { gain_ = 1; }

private:
    float Target(float level) const;

    float knee_, ceiling_, release_;
    float gain_ = 1;
};

}  // namespace engine
