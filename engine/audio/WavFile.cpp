/*
 * Turns a clip into a WAV image in memory and parses one back, moving samples as 16-bit integers
 * in little-endian order whatever the host's own order is. Encode writes a fixed header with one
 * format chunk and one data chunk. Decode walks the chunk list instead, so a file with other
 * chunks in between still loads. The walk ends at the first data chunk, and the format chunk has
 * to come before it, because its channel count is needed to check the data's length.
 */
#include "engine/audio/WavFile.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kHeaderBytes = 44;

void Set16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Set32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    const uint32_t channels = uint32_t(clip.channels());
    const uint32_t dataBytes = uint32_t(clip.sampleCount() * 2);
    std::vector<uint8_t> b(kHeaderBytes + dataBytes);
    uint8_t* h = b.data();
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own tag and size field, 44 - 8 = 36, then adds the samples: 100
    // stereo frames give 400 data bytes and a size of 436.
    Set32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Set32(h + 16, 16);
    Set16(h + 20, 1);  // PCM
    Set16(h + 22, uint16_t(channels));
    Set32(h + 24, AudioClip::kSampleRate);
    Set32(h + 28, AudioClip::kSampleRate * channels * 2);
    Set16(h + 32, uint16_t(channels * 2));
    Set16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Set32(h + 40, dataBytes);
    const int16_t* s = clip.pcm();
    if constexpr (std::endian::native == std::endian::little) {
        if (dataBytes) std::memcpy(h + kHeaderBytes, s, dataBytes);
    } else {
        for (size_t i = 0; i < clip.sampleCount(); ++i) Set16(h + kHeaderBytes + 2 * i, uint16_t(s[i]));
    }
    return b;
}

ClipPtr WavFile::Decode(std::string name, const uint8_t* data, size_t size, std::string* error) {
    auto fail = [error](const char* why) -> ClipPtr {
        if (error) *error = why;
        return nullptr;
    };
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("not a WAVE file");
    int channels = 0;
    for (size_t pos = 12; pos + 8 <= size;) {
        const uint8_t* tag = data + pos;
        const uint32_t len = Get32(data + pos + 4);
        const uint8_t* body = data + pos + 8;
        // The loop condition has made sure that pos + 8 <= size, so this subtraction cannot wrap,
        // whereas adding a huge len to pos could where size_t is 32 bits.
        if (len > size - pos - 8) return fail("a chunk runs past the end of the file");
        if (!std::memcmp(tag, "fmt ", 4)) {
            if (len < 16) return fail("short format chunk");
            if (Get16(body) != 1 || Get16(body + 14) != 16) return fail("not 16-bit PCM");
            channels = Get16(body + 2);
            if (channels != 1 && channels != 2) return fail("not mono or stereo");
            if (Get32(body + 4) != uint32_t(AudioClip::kSampleRate)) return fail("not at the engine's sample rate");
        } else if (!std::memcmp(tag, "data", 4)) {
            // Zero channels means no format chunk has been seen yet; stopping here also keeps the
            // modulo below from dividing by zero.
            if (!channels) return fail("sound data before its format");
            if (len % (2u * unsigned(channels)) != 0) return fail("sound data ends inside a frame");
            std::vector<int16_t> pcm(len / 2);
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(pcm.data(), body, pcm.size() * 2);
            else
                for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(Get16(body + 2 * i));
            return AudioClip::Create(std::move(name), channels, std::move(pcm));
        }
        // A length of 5 moves on by 8 + 5 + 1 = 14 bytes. A missing last pad byte only puts pos
        // past size, which ends the loop.
        pos += 8 + len + (len & 1);  // chunks are padded to even sizes
    }
    return fail("no sound data");
}

}  // namespace engine
