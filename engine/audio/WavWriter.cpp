/*
 * Streams samples to disk behind a header that is written twice. Open puts down a header for zero
 * frames, Write converts and appends samples while counting the frames that got out, and Close
 * seeks back and writes the header again with the final count. The header's length depends only on
 * the format, so the second one covers the first exactly and leaves the samples alone. A failed
 * write or seek sets failed_, which lasts until the next successful fopen in Open and decides what
 * Close returns.
 */
#include "engine/audio/WavWriter.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

constexpr int64_t kMaxRiffBytes = 0xFFFFFFFFll;

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int channels, int sampleRate, Format format) {
    Close();
    if (channels < 1 || sampleRate <= 0) {
        Log::Error(fmt::format("WavWriter: bad format for {}", path));
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        Log::Error(fmt::format("WavWriter: cannot create {}", path));
        return false;
    }
    path_ = path;
    channels_ = channels;
    rate_ = sampleRate;
    format_ = format;
    frames_ = 0;
    failed_ = warnedFull_ = false;
    WriteHeader();
    return !failed_;
}

// PCM: RIFF + fmt(16) + data. Float: fmt(18, cbSize 0) + fact, as readers
// expect for a non-PCM format.
void WavWriter::WriteHeader() {
    const bool pcm = format_ == Format::Pcm16;
    const uint32_t bps = static_cast<uint32_t>(BytesPerSample());
    const uint32_t dataBytes = static_cast<uint32_t>(frames_ * channels_ * bps);
    const uint32_t fmtBytes = pcm ? 16 : 18;
    // 12 bytes for RIFF, its size and WAVE, 8 for each chunk's tag and size, and 12 for the whole
    // fact chunk: 44 in all for PCM, 58 for float.
    const uint32_t headerBytes = 12 + 8 + fmtBytes + (pcm ? 0 : 12) + 8;
    std::vector<uint8_t> h;
    PutTag(h, "RIFF");
    Put32(h, headerBytes - 8 + dataBytes);
    PutTag(h, "WAVE");
    PutTag(h, "fmt ");
    Put32(h, fmtBytes);
    Put16(h, pcm ? 1 : 3);
    Put16(h, static_cast<uint16_t>(channels_));
    Put32(h, static_cast<uint32_t>(rate_));
    Put32(h, static_cast<uint32_t>(rate_) * channels_ * bps);
    Put16(h, static_cast<uint16_t>(channels_ * bps));
    Put16(h, static_cast<uint16_t>(bps * 8));
    if (!pcm) {
        Put16(h, 0);
        PutTag(h, "fact");
        Put32(h, 4);
        // The fact chunk counts frames, not samples summed over the channels.
        Put32(h, static_cast<uint32_t>(frames_));
    }
    PutTag(h, "data");
    Put32(h, dataBytes);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size())
        failed_ = true;
}

void WavWriter::Write(const float* in, int64_t frames) {
    if (!file_ || frames <= 0) return;
    const int64_t frameBytes = channels_ * BytesPerSample();
    // The 80 bytes held back exceed the longer header, so the 32-bit sizes cannot wrap. For 16-bit
    // stereo the whole file may hold (4294967295 - 80) / 4 = 1073741803 frames.
    const int64_t room = (kMaxRiffBytes - 80) / frameBytes - frames_;
    if (frames > room) {
        if (!warnedFull_) Log::Warning(fmt::format("WavWriter: {} is full, the rest is dropped", path_));
        warnedFull_ = true;
        frames = std::max<int64_t>(room, 0);
        if (frames == 0) return;
    }
    const size_t count = static_cast<size_t>(frames * channels_);
    size_t written;
    if (format_ == Format::Pcm16) {
        std::vector<uint8_t> out(count * 2);
        for (size_t i = 0; i < count; ++i) {
            // Clamp would let a NaN through to lrint, whose result is then unspecified, so
            // non-finite input is zeroed first. Full scale maps to 32767 and -32767; -32768 is
            // never produced.
            float x = std::isfinite(in[i]) ? std::clamp(in[i], -1.0f, 1.0f) : 0.0f;
            auto v = static_cast<int16_t>(std::lrint(x * 32767.0f));
            out[2 * i] = static_cast<uint8_t>(v);
            out[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        }
        written = std::fwrite(out.data(), 1, out.size(), file_) / 2;
    } else {
        static_assert(sizeof(float) == 4);
        std::vector<uint8_t> out(count * 4);
        for (size_t i = 0; i < count; ++i) {
            uint32_t bits;
            // Float samples keep their exact bits: nothing is clamped, and non-finite values pass
            // through.
            std::memcpy(&bits, &in[i], 4);
            for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<uint8_t>(bits >> (8 * k));
        }
        written = std::fwrite(out.data(), 1, out.size(), file_) / 4;
    }
    if (written != count) failed_ = true;
    // Only whole frames count: a stereo write cut short after 5 samples adds 2.
    frames_ += static_cast<int64_t>(written) / channels_;
}

bool WavWriter::Close() {
    // Open and the destructor rely on this being harmless when nothing is open; a failure is
    // reported only by the call that really closes the file.
    if (!file_) return true;
    WriteHeader();
    if (std::fflush(file_) != 0) failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) Log::Error(fmt::format("WavWriter: writing {} failed", path_));
    return !failed_;
}

bool WavWriter::WriteFile(const std::string& path, const float* interleaved, int64_t frames,
                          int channels, int sampleRate, Format format) {
    WavWriter w;
    if (!w.Open(path, channels, sampleRate, format)) return false;
    w.Write(interleaved, frames);
    return w.Close();
}

}  // namespace engine
