#include "engine/audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using engine::SoftLimiter;

namespace {

constexpr float kKnee = 0.75f, kCeiling = 0.98f;

// The limiter written the plain way, one frame at a time with no shortcuts:
// what the real one must produce bit for bit, whatever it skips.
struct PlainLimiter {
    float release = std::exp(-1.0f / (0.12f * 48000.0f));
    float depth = 0;
    int frames = 0;
    void Process(float* s, int n) {
        for (int i = 0; i < n; ++i) {
            for (int c = 0; c < 2; ++c)
                if (!std::isfinite(s[2 * i + c])) s[2 * i + c] = 0;
            float peak = std::max(std::fabs(s[2 * i]), std::fabs(s[2 * i + 1]));
            float target = 1;
            if (peak > kKnee) {
                float span = kCeiling - kKnee;
                target = (kKnee + span * std::tanh((peak - kKnee) / span)) / peak;
            }
            depth = std::max(depth * release, 1.0f - target);
            s[2 * i] *= 1.0f - depth;
            s[2 * i + 1] *= 1.0f - depth;
            if (++frames % 256 == 0 && depth < 0x1p-25f) depth = 0;
        }
    }
};

// Six loud sines on each side: peaks well past the knee all the time.
std::vector<float> Loud(int frames, float amp) {
    std::vector<float> s(2 * frames);
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / 48000.0f;
        for (int k = 0; k < 6; ++k) {
            s[2 * i] += amp * std::sin(6.2831853f * 110.0f * (k + 1) * t);
            s[2 * i + 1] += amp * std::sin(6.2831853f * 165.0f * (k + 1) * t);
        }
    }
    return s;
}

}  // namespace

TEST(SoftLimiter, MatchesThePlainCurveWhateverItSkips) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> signal;
        int block;
    };
    std::vector<float> quietThenLoud = Loud(48000, 0.05f);
    auto loud = Loud(24000, 0.24f);
    std::copy(loud.begin(), loud.end(), quietThenLoud.begin() + 48000);
    std::vector<float> spikes(2 * 30000, 0.1f);
    spikes[2 * 100] = 40.0f;    // far past the ceiling: the gain drops below one half
    spikes[2 * 7000 + 1] = -0.9f;
    spikes[2 * 9000] = nan;
    spikes[2 * 9001 + 1] = -inf;
    // A deep dip, then a long loud stretch that asks for less than the dip
    // still holds: the carried depth decides whole spans.
    std::vector<float> dipThenLoud(2 * 6000, 0.8f);
    dipThenLoud[2 * 10] = 30.0f;
    for (int i = 3000; i < 6000; ++i) dipThenLoud[2 * i + 1] = i % 97 == 0 ? 1.6f : -0.78f;
    const Case cases[] = {
        {"a deep dip, then loud under it", dipThenLoud, 1024},
        {"loud, device blocks", Loud(20000, 0.24f), 256},
        {"loud, odd blocks", Loud(20000, 0.24f), 257},
        {"loud, frame blocks", Loud(20000, 0.24f), 800},
        {"loud, one frame at a time", Loud(3000, 0.24f), 1},
        {"quiet then loud", quietThenLoud, 4096},
        {"spikes and non-finite samples", spikes, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> want = c.signal, got = c.signal;
        PlainLimiter plain;
        SoftLimiter limiter;
        const int frames = static_cast<int>(c.signal.size() / 2);
        for (int at = 0; at < frames; at += c.block) {
            int n = std::min(c.block, frames - at);
            plain.Process(want.data() + 2 * at, n);
            limiter.Process(got.data() + 2 * at, n);
        }
        int differing = 0;
        for (size_t i = 0; i < want.size(); ++i) differing += !(want[i] == got[i]);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(limiter.gain(), 1.0f - plain.depth);
        for (float x : got) ASSERT_LE(std::fabs(x), 1.0f);
    }
}

TEST(SoftLimiter, RecoversAllTheWayAndThenLeavesQuietSoundUntouched) {
    SoftLimiter limiter;
    auto loud = Loud(4800, 0.24f);
    limiter.Process(loud.data(), 4800);
    EXPECT_LT(limiter.gain(), 0.9f);
    // Three seconds of quiet: 25 release times, the gain is back at exactly 1.
    std::vector<float> quiet = Loud(48000 * 3, 0.05f);
    for (int at = 0; at < 48000 * 3; at += 800) limiter.Process(quiet.data() + 2 * at, 800);
    EXPECT_EQ(limiter.gain(), 1.0f);
    std::vector<float> block = Loud(800, 0.05f), before = block;
    limiter.Process(block.data(), 800);
    EXPECT_EQ(block, before);
}
