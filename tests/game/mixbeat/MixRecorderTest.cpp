/*
 * Records two cycles of a playing stage to a WAV file and compares them, sample by sample, with
 * what the mixer handed to a capture sink over the same time. The sink must be in place before
 * recording starts, so that it holds the whole recorded stretch. A second test checks that an
 * empty stage refuses to record.
 */
#include "tests/game/mixbeat/MixbeatFixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace mixtest {
namespace {

// Reads a fixed 44-byte header: channels at byte 22, rate at byte 24, low byte first. A missing or
// shorter file gives an empty vector and leaves both outputs untouched.
std::vector<int16_t> ReadPcm16(const std::string& path, int& channels, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44) return {};
    auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8)); };
    channels = u16(22);
    rate = u16(24) | (u16(26) << 16);
    std::vector<int16_t> out((bytes.size() - 44) / 2);
    std::memcpy(out.data(), bytes.data() + 44, out.size() * 2);
    return out;
}

TEST_F(MixbeatTest, RecordingHoldsTheNextCyclesExactlyAsTheStagePlayedThem) {
    Stage(3);
    Drop(0, 0);
    const int64_t first = Now();
    Seconds(1.5f);
    Drop(1, 2);
    slot(2)->OnMute();
    std::vector<float> heard;
    const int64_t heardFrom = Now();
    // The sink gets interleaved stereo, so n frames are 2 * n floats. It holds `heard` by
    // reference.
    engine::Mixer::Shared()->SetCaptureSink([&](const float* s, int n) { heard.insert(heard.end(), s, s + 2 * n); });
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("wobble-mix-" + std::to_string(::getpid()) + ".wav")).string();
    ASSERT_TRUE(panel->StartRecording(2, path));
    EXPECT_FALSE(panel->StartRecording(2, path));  // one at a time
    const int64_t start = panel->recorder().startFrame();
    // The second drop comes about 72000 frames into a cycle of 230976, so the next boundary is one
    // loop after the first drop.
    EXPECT_EQ(start, first + kLoop);  // the next cycle's first sample
    while (panel->recorder().recording()) Frames(7, 1 / 45.0f);
    engine::Mixer::Shared()->SetCaptureSink({});
    ASSERT_EQ(panel->recorder().state(), MixRecorder::State::Done);

    int channels = 0, rate = 0;
    std::vector<int16_t> file = ReadPcm16(path, channels, rate);
    std::filesystem::remove(path);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 48000);
    // Two channels times two cycles: 923904 samples.
    ASSERT_EQ(file.size(), static_cast<size_t>(2 * 2 * kLoop));
    const size_t offset = static_cast<size_t>(2 * (start - heardFrom));
    ASSERT_GE(heard.size(), offset + file.size());
    int worst = 0;
    for (size_t i = 0; i < file.size(); ++i) {
        const int want = static_cast<int>(std::lround(std::clamp(heard[offset + i], -1.0f, 1.0f) * 32767.0f));
        worst = std::max(worst, std::abs(want - file[i]));
    }
    // One step of slack allows for a different rounding in the writer.
    EXPECT_LE(worst, 1);
}

TEST_F(MixbeatTest, NothingToRecordWithoutASingingSlot) {
    Stage(2);
    // Monsters are owned, but none has been dropped into a slot.
    EXPECT_FALSE(panel->StartRecording(4, "/nonexistent/x.wav"));
    EXPECT_TRUE(Logged("Nothing to record"));
    EXPECT_EQ(panel->recorder().state(), MixRecorder::State::Idle);
}

}  // namespace
}  // namespace mixtest
