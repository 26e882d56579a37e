// A whole clip as the bytes of a 16-bit PCM RIFF/WAVE file and back, sample
// for sample (no float step in between), so a clip written ahead of time
// plays exactly as the one it was made from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavFile {
public:
    // The clip at the engine rate, mono or stereo as it is held.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // A clip named `name` from a 16-bit PCM file at the engine rate with one
    // or two channels; nullptr (the reason in `error`) for anything else,
    // including a file whose data runs past its end.
    static ClipPtr Decode(std::string name, const uint8_t* data, size_t size, std::string* error = nullptr);
};

}  // namespace engine
