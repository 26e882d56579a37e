// Records the stage as the player hears it: a stretch of the mixer's output
// from a beat-grid frame on, copied from the mixer's tap into memory set
// aside at the start (the audio thread never waits or allocates), then
// written on the main thread as a 48 kHz stereo 16-bit WAV file.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Mixer;
}

class MixRecorder {
public:
    enum class State { Idle, Recording, Done, Failed };

    MixRecorder() = default;
    ~MixRecorder() { Cancel(); }
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;

    // Frames [startFrame, startFrame + frames) of the mixer timeline into
    // `path`. False (logged) when a recording runs, the start has already
    // been mixed, or the length is not above 0.
    bool Start(std::shared_ptr<engine::Mixer> mixer, int64_t startFrame, int64_t frames, std::string path);
    // Main thread, once a frame: writes the file once every frame is in.
    // True in the call that finished it (state Done or Failed).
    bool Poll();
    void Cancel();

    State state() const { return state_; }
    bool recording() const { return state_ == State::Recording; }
    float progress() const;
    const std::string& path() const { return path_; }
    int64_t startFrame() const { return start_; }

    // The file's name for a recording made now: "mix-YYYYMMDD-HHMMSS.wav".
    static std::string FileNameNow();

private:
    struct Buffer {
        std::vector<float> samples;  // interleaved stereo, sized at the start
        int64_t start = 0, frames = 0;
        std::atomic<int64_t> filled{0};
    };
    std::shared_ptr<engine::Mixer> mixer_;
    std::shared_ptr<Buffer> buffer_;
    State state_ = State::Idle;
    std::string path_;
    int64_t start_ = 0;
};
