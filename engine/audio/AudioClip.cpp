/*
 * Converts and packs samples once, at construction; the 16-bit overload does the checking and
 * trimming for both input forms, since the float one delegates to it. Peak and StereoFloats then
 * read the finished buffer back.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        // NaN and infinity become silence, as casting NaN to int16_t is undefined. 0.5 gives
        // 16384; 1.0 gives 32768, which the clamp holds at 32767.
        float v = std::isfinite(s) ? std::nearbyint(s * 32768.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
    }
    return pcm;
}
}  // namespace

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples)
    : AudioClip(std::move(name), channels, ToPcm(samples)) {}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> pcm)
    : name_(std::move(name)), channels_(channels), pcm_(std::move(pcm)) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    // Integer division drops a partial frame: 5 stereo samples give 2 frames, and the resize keeps
    // 4.
    frames_ = static_cast<int64_t>(pcm_.size()) / channels_;
    pcm_.resize(static_cast<size_t>(frames_ * channels_));
    pcm_.shrink_to_fit();
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels,
                                                   const std::vector<float>& samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, samples);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, std::vector<int16_t> pcm) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(pcm));
}

float AudioClip::Peak() const {
    int p = 0;
    // Widened to int first because the magnitude of -32768 does not fit int16_t.
    for (int16_t s : pcm_) p = std::max(p, std::abs(int(s)));
    return p * kUnit;
}

std::vector<float> AudioClip::StereoFloats() const {
    std::vector<float> out(static_cast<size_t>(frames_) * 2);
    for (int64_t f = 0; f < frames_; ++f) {
        out[static_cast<size_t>(2 * f)] = Sample(f, 0);
        out[static_cast<size_t>(2 * f + 1)] = Sample(f, 1);
    }
    return out;
}

}  // namespace engine
