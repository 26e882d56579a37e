/*
 * Writes float frames to temporary WAV files, directly through a WavWriter or through a WavCapture
 * attached to a mixer, then reads the bytes back and checks header and samples by offset. The
 * small readers take little-endian numbers and chunk names out of the loaded bytes without
 * checking bounds, so the tests assert the file size first. Each file is closed, or its capture
 * stopped, before it is read.
 */
#include "engine/audio/WavCapture.h"
#include "engine/audio/WavWriter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using engine::WavWriter;

namespace {

// A file that cannot be opened gives an empty vector, which the size checks then report.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// The top byte is cast before its shift: promoted to int instead, a byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("wobble_") + name)).string();
}

}  // namespace

TEST(WavWriter, HeaderDescribesTheData) {
    struct Case {
        WavWriter::Format format;
        uint16_t tag, bits;
        size_t dataTagAt;
    };
    // The data tag follows the other chunks: 12 bytes of RIFF header plus 8 + 16 of fmt make 36.
    // The float layout has an 18-byte fmt body, ending at 38, and then a 12-byte fact chunk, which
    // makes 50.
    const Case cases[] = {{WavWriter::Format::Pcm16, 1, 16, 36}, {WavWriter::Format::Float32, 3, 32, 50}};
    const float samples[] = {0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f};  // three stereo frames
    for (const Case& c : cases) {
        std::string path = TempPath("header.wav");
        WavWriter w;
        ASSERT_TRUE(w.Open(path, 2, 48000, c.format));
        w.Write(samples, 1);
        w.Write(samples + 2, 2);  // written in pieces, sizes still add up
        ASSERT_TRUE(w.Close());
        auto b = ReadAll(path);
        // 12 bytes for Pcm16 and 24 for Float32, so the files are 36 + 8 + 12 = 56 and 50 + 8 + 24
        // = 82 bytes long.
        const uint32_t bytes = 3 * 2 * c.bits / 8;
        ASSERT_EQ(b.size(), c.dataTagAt + 8 + bytes);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(U16(b, 20), c.tag);
        EXPECT_EQ(U16(b, 22), 2);                        // channels
        EXPECT_EQ(U32(b, 24), 48000u);                   // rate
        EXPECT_EQ(U32(b, 28), 48000u * 2 * c.bits / 8);  // byte rate
        EXPECT_EQ(U16(b, 32), 2 * c.bits / 8);           // block align
        EXPECT_EQ(U16(b, 34), c.bits);
        EXPECT_EQ(Tag(b, c.dataTagAt), "data");
        EXPECT_EQ(U32(b, c.dataTagAt + 4), bytes);
        const size_t d = c.dataTagAt + 8;
        if (c.format == WavWriter::Format::Pcm16) {
            // Full scale is 32767 on both sides, so -3.0 ends at -32767 and not -32768; 0.5 gives
            // 16383.5, rounded to 16384.
            const int16_t want[] = {0, 16384, -16384, 32767, 32767, -32767};  // clamped
            for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int16_t>(U16(b, d + 2 * i)), want[i]) << i;
        } else {
            EXPECT_EQ(Tag(b, 38), "fact");
            EXPECT_EQ(U32(b, 46), 3u);  // frames
            // Float samples are not clamped: 2.0 and -3.0 must come back bit for bit.
            for (int i = 0; i < 6; ++i) {
                float x;
                uint32_t bits = U32(b, d + 4 * i);
                std::memcpy(&x, &bits, 4);
                EXPECT_EQ(x, samples[i]) << i;
            }
        }
        std::filesystem::remove(path);
    }
}

TEST(WavWriter, UnwritablePathFailsAndSaysSo) {
    engine::LogCapture log;
    WavWriter w;
    EXPECT_FALSE(w.Open("/nonexistent-dir/x.wav"));
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(log.Contains("cannot create"));
    const float s[2] = {0, 0};
    w.Write(s, 1);  // harmless when closed
    EXPECT_EQ(w.FramesWritten(), 0);
}

TEST(WavCapture, RecordsEverythingTheMixerRendersDuringTheRun) {
    std::string path = TempPath("capture.wav");
    auto mixer = std::make_shared<engine::Mixer>();
    engine::VoiceId v = mixer->CreateVoice();
    // One second of sound, so the clip cannot run out during the half second that is recorded.
    mixer->SetClip(v, engine::AudioClip::Create("c", 1, std::vector<float>(48000, 0.25f)));
    mixer->Advance(0.5);  // before the capture: not recorded
    {
        engine::WavCapture capture;
        ASSERT_TRUE(capture.Start(mixer, path));
        mixer->Play(v);
        // 30 steps of 1/60 s at 48000 Hz are 800 frames each, 24000 together.
        for (int i = 0; i < 30; ++i) mixer->Advance(1.0 / 60.0);
        EXPECT_EQ(capture.FramesWritten(), 24000);
        EXPECT_TRUE(capture.Stop());
        mixer->Advance(0.5);  // after Stop: not recorded either
    }
    auto b = ReadAll(path);
    // A stereo 16-bit frame takes 4 bytes, so anything kept from before Start or after Stop would
    // make the file longer than 96044 bytes.
    ASSERT_EQ(b.size(), 44u + 24000 * 4);
    EXPECT_EQ(U32(b, 40), 24000u * 4);
    EXPECT_EQ(static_cast<int16_t>(U16(b, 44)), 8192);  // 0.25 from the first frame on
    std::filesystem::remove(path);
}
