/*
 * Captures a fixed range of mixer frames and saves it. Start allocates the buffer and installs a
 * tap, the tap copies the blocks that overlap the range, and Poll writes the file once the range
 * is full. The atomic filled count is the link between the two threads: the tap raises it, and
 * progress and Poll read it.
 */
#include "game/mixbeat/MixRecorder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/serial/DateTime.h"

bool MixRecorder::Start(std::shared_ptr<engine::Mixer> mixer, int64_t startFrame, int64_t frames, std::string path) {
    // A start equal to FramesRendered is accepted, since that frame is the next to be mixed.
    if (!mixer || recording() || frames <= 0 || startFrame < mixer->FramesRendered()) {
        engine::Log::Warning("Mix recording not started: " + std::string(recording() ? "one is running" : "no beat ahead"));
        return false;
    }
    auto buf = std::make_shared<Buffer>();
    // 192000 stereo frames need 384000 floats.
    buf->samples.assign(static_cast<size_t>(frames) * engine::Mixer::kChannels, 0.0f);
    buf->start = startFrame;
    buf->frames = frames;
    mixer_ = std::move(mixer);
    buffer_ = buf;
    path_ = std::move(path);
    start_ = startFrame;
    state_ = State::Recording;
    // The tap captures the shared buffer and not this, so the memory lives as long as the tap
    // does, even after the recorder lets go of it.
    mixer_->SetTap([buf](const float* stereo, int n, int64_t first) {
        // Clips the block to the wanted range. With start 1000 and 500 frames, a block of 512 from
        // frame 900 gives 1000 to 1412: 412 frames, read from offset 100.
        const int64_t from = std::max(first, buf->start), to = std::min(first + n, buf->start + buf->frames);
        if (to <= from) return;
        std::memcpy(buf->samples.data() + (from - buf->start) * engine::Mixer::kChannels,
                    stereo + (from - first) * engine::Mixer::kChannels,
                    static_cast<size_t>(to - from) * engine::Mixer::kChannels * sizeof(float));
        // The release store follows the copy and pairs with the acquire load in Poll, so a reader
        // that sees the count also sees the samples.
        buf->filled.store(to - buf->start, std::memory_order_release);
    });
    return true;
}

float MixRecorder::progress() const {
    // Poll has dropped the buffer by then, so a finished recording is answered from the state.
    if (state_ == State::Done) return 1;
    if (!buffer_ || state_ != State::Recording) return 0;
    return static_cast<float>(buffer_->filled.load(std::memory_order_acquire)) / static_cast<float>(buffer_->frames);
}

bool MixRecorder::Poll() {
    if (state_ != State::Recording || buffer_->filled.load(std::memory_order_acquire) < buffer_->frames) return false;
    mixer_->SetTap({});
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    // The error_code form reports failure without throwing; success is judged by WriteFile alone.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    const bool ok = engine::WavWriter::WriteFile(path_, buffer_->samples.data(), buffer_->frames, engine::Mixer::kChannels,
                                                 engine::Mixer::kSampleRate, engine::WavWriter::Format::Pcm16);
    state_ = ok ? State::Done : State::Failed;
    if (ok) engine::Log::Info("Mix recorded: " + path_);
    else engine::Log::Error("Mix recording could not be written to " + path_);
    buffer_.reset();
    mixer_.reset();
    return true;
}

// Done and Failed are kept, and a repeated call changes nothing, so the destructor can follow an
// earlier Cancel.
void MixRecorder::Cancel() {
    if (state_ == State::Recording && mixer_) mixer_->SetTap({});
    if (state_ == State::Recording) state_ = State::Idle;
    buffer_.reset();
    mixer_.reset();
}

std::string MixRecorder::FileNameNow() {
    const engine::DateTime t = engine::DateTime::Now();
    // Zero padding makes names sort in time order: 9:05:02 becomes 090502.
    return fmt::format("mix-{:04}{:02}{:02}-{:02}{:02}{:02}.wav", t.year, t.month, t.day, t.hour, t.minute, t.second);
}
