// A clip of PCM sound at the engine's one sample rate. Clips are immutable once
// built and shared between every voice that plays them, so the audio thread can
// read them without locks.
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

    // samples are interleaved when channels == 2; channels must be 1 or 2.
    // A trailing partial frame is dropped.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    static std::shared_ptr<const AudioClip> Create(std::string name, int channels,
                                                   std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frames_) / kSampleRate; }
    const float* data() const { return samples_.data(); }
    const std::vector<float>& samples() const { return samples_; }
    // Sample of one output channel (0 left, 1 right); a mono clip feeds both.
    float Sample(int64_t frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }
    // Largest absolute sample value.
    float Peak() const;

private:
    std::string name_;
    int channels_;
    int64_t frames_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
