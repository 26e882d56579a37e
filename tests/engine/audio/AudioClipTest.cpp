/*
 * Checks how AudioClip turns float samples into 16-bit steps and reads them back, frame by frame,
 * for mono and stereo clips.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AudioClip;

TEST(AudioClip, FloatSamplesAreHeldAsSixteenBits) {
    struct Case {
        float in;
        float held;
    };
    const float u = AudioClip::kUnit;
    const Case cases[] = {
        {0.5f, 0.5f},           {-1.0f, -1.0f},         {1.0f, 32767 * u},  // the top step is one short of 1
        {2.5f, 32767 * u},      {-3.0f, -1.0f},         {0.3f, std::nearbyint(0.3f * 32768) * u},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f},
    };
    // 0.3 is 9830.4 steps of 1/32768 and is held as 9830. Finite values out of range clamp to the
    // nearest end, while NaN and infinity become 0.
    for (const Case& c : cases) {
        auto clip = AudioClip::Create("c", 1, std::vector<float>{c.in});
        EXPECT_FLOAT_EQ(clip->Sample(0, 0), c.held) << c.in;
        EXPECT_FLOAT_EQ(clip->Sample(0, 1), c.held) << "a mono clip feeds both sides";
    }
}

TEST(AudioClip, StereoKeepsBothSidesAndDropsAPartialFrame) {
    // Five values make two frames; the 0.75 left over is dropped, so the peak is 0.5.
    auto clip = AudioClip::Create("s", 2, std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f, 0.75f});
    EXPECT_EQ(clip->frames(), 2);
    EXPECT_EQ(clip->sampleCount(), 4u);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->Peak(), 0.5f);
    EXPECT_EQ(clip->StereoFloats(), (std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f}));
    EXPECT_THROW(AudioClip("bad", 3, std::vector<int16_t>{1, 2, 3}), std::invalid_argument);
}
