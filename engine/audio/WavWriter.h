// Streams interleaved float audio into a RIFF/WAVE file, as 16-bit PCM or
// 32-bit float. The header is rewritten with the real sizes on Close, so a
// capture of any length (up to the format's 4 GiB) is a valid file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    enum class Format { Pcm16, Float32 };

    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False (and an error in the log) when the file cannot be created.
    bool Open(const std::string& path, int channels = 2, int sampleRate = 48000,
              Format format = Format::Pcm16);
    // frames of `channels` interleaved samples; PCM output is clamped to
    // [-1, 1] and rounded. Frames past the format's size limit are dropped
    // with one warning, so the file stays readable.
    void Write(const float* interleaved, int64_t frames);
    // Patches the header; false when any write failed.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    int64_t FramesWritten() const { return frames_; }

    // One-call form: the whole buffer into one file.
    static bool WriteFile(const std::string& path, const float* interleaved, int64_t frames,
                          int channels = 2, int sampleRate = 48000, Format format = Format::Pcm16);

private:
    void WriteHeader();
    int BytesPerSample() const { return format_ == Format::Pcm16 ? 2 : 4; }

    std::FILE* file_ = nullptr;
    std::string path_;
    int channels_ = 2, rate_ = 48000;
    Format format_ = Format::Pcm16;
    int64_t frames_ = 0;
    bool failed_ = false, warnedFull_ = false;
};

}  // namespace engine
