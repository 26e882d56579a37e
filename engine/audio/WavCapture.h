// Records everything a mixer renders into a WAV file (the --audio-out run
// option): attach at start, Stop at the end of the run.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/WavWriter.h"

#include <memory>
#include <string>

namespace engine {

class WavCapture {
public:
    WavCapture() = default;
    ~WavCapture() { Stop(); }
    WavCapture(const WavCapture&) = delete;
    WavCapture& operator=(const WavCapture&) = delete;

    // False (logged) when the file cannot be created; the mixer is untouched then.
    bool Start(std::shared_ptr<Mixer> mixer, const std::string& path,
               WavWriter::Format format = WavWriter::Format::Pcm16);
    // Detaches from the mixer and finishes the file; false when writing failed.
    bool Stop();
    bool active() const { return mixer_ != nullptr; }
    int64_t FramesWritten() const { return writer_ ? writer_->FramesWritten() : 0; }

private:
    std::shared_ptr<Mixer> mixer_;
    std::shared_ptr<WavWriter> writer_;
};

}  // namespace engine
