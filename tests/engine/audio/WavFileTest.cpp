/*
 * Encodes clips to 16-bit WAV bytes in memory and decodes them again, comparing sample for sample,
 * then damages a good file one field at a time and expects a refusal. Decode answers a refusal
 * with an empty clip pointer and a reason in the error string. The damage is done at fixed byte
 * offsets, which rely on the 44-byte header that Encode writes.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

TEST(WavFile, RoundTripsMonoAndStereoSampleForSample) {
    for (int channels : {1, 2}) {
        std::vector<int16_t> pcm;
        // Scatters the samples over the 16-bit range, starting at -32768. With 2001 frames a mono
        // file takes 44 + 4002 = 4046 bytes.
        for (int i = 0; i < 2001 * channels; ++i) pcm.push_back(int16_t(i * 7919 % 65536 - 32768));
        auto clip = AudioClip::Create("tone", channels, pcm);
        std::vector<uint8_t> file = WavFile::Encode(*clip);
        EXPECT_EQ(file.size(), 44 + pcm.size() * 2);
        std::string error;
        ClipPtr back = WavFile::Decode("tone", file.data(), file.size(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->name(), "tone");
        EXPECT_EQ(back->channels(), channels);
        ASSERT_EQ(back->sampleCount(), pcm.size());
        EXPECT_EQ(std::memcmp(back->pcm(), pcm.data(), pcm.size() * 2), 0);
    }
}

TEST(WavFile, RefusesWhatIsNotAWholeClipAtTheEngineRate) {
    auto clip = AudioClip::Create("c", 2, std::vector<int16_t>(400, 1000));
    const std::vector<uint8_t> good = WavFile::Encode(*clip);
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
    };
    // The 400 stereo samples make 800 data bytes, 0x320, with the low byte at offset 40. Taking 2
    // off leaves 798, which ends halfway through a 4-byte frame. The rate bytes 44 AC 00 read as
    // 44100, lowest byte first.
    const Case cases[] = {
        {"cut inside the data", [](std::vector<uint8_t>& f) { f.resize(f.size() - 10); }},
        {"cut inside the header", [](std::vector<uint8_t>& f) { f.resize(30); }},
        {"not RIFF", [](std::vector<uint8_t>& f) { f[0] = 'X'; }},
        {"float samples", [](std::vector<uint8_t>& f) { f[20] = 3; }},
        {"8-bit samples", [](std::vector<uint8_t>& f) { f[34] = 8; }},
        {"three channels", [](std::vector<uint8_t>& f) { f[22] = 3; }},
        {"44.1 kHz", [](std::vector<uint8_t>& f) { f[24] = 0x44, f[25] = 0xAC, f[26] = 0; }},
        {"odd data length", [](std::vector<uint8_t>& f) { f[40] = uint8_t(f[40] - 2); }},
        {"no data chunk", [](std::vector<uint8_t>& f) { std::memcpy(&f[36], "junk", 4); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> f = good;
        c.damage(f);
        std::string error;
        EXPECT_FALSE(WavFile::Decode("c", f.data(), f.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace engine
