// A clip of PCM sound at the engine's one sample rate, held as 16-bit samples
// (a quarter of the memory of float stereo for a mono sound). Clips are
// immutable once built and shared between every voice that plays them, so the
// audio thread can read them without locks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Every clip, the mixer and the output device run at this rate; a beat
    // loop of 4.812 s is then exactly 230,976 frames.
    static constexpr int kSampleRate = 48000;

    // One 16-bit step: a sample s stands for s * kUnit (so 0.5 is exact).
    static constexpr float kUnit = 1.0f / 32768.0f;

    // samples are interleaved when channels == 2; channels must be 1 or 2.
    // A trailing partial frame is dropped. Float samples are rounded to 16
    // bits and held within -1..1.
    AudioClip(std::string name, int channels, const std::vector<float>& samples);
    AudioClip(std::string name, int channels, std::vector<int16_t> pcm);

    static std::shared_ptr<const AudioClip> Create(std::string name, int channels,
                                                   const std::vector<float>& samples);
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, std::vector<int16_t> pcm);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frames_) / kSampleRate; }
    // The 16-bit samples, interleaved when stereo.
    const int16_t* pcm() const { return pcm_.data(); }
    size_t sampleCount() const { return pcm_.size(); }
    // Sample of one output channel (0 left, 1 right); a mono clip feeds both.
    float Sample(int64_t frame, int channel) const {
        return pcm_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))] * kUnit;
    }
    // The clip as interleaved float stereo (for writing it out).
    std::vector<float> StereoFloats() const;
    // Largest absolute sample value.
    float Peak() const;

private:
    std::string name_;
    int channels_;
    int64_t frames_;
    std::vector<int16_t> pcm_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
