#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

using engine::AudioClip;
using engine::ClipPtr;
using engine::Mixer;
using engine::VoiceId;

namespace {

// Whole 16-bit steps, so clip samples are exact.
constexpr float kStep = 3 * AudioClip::kUnit;

// Mono clip whose sample n is (n + 1) * step: every position is recognisable
// in the output, and the level stays below the limiter's knee.
ClipPtr Ramp(int frames, float step = kStep) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i + 1) * step;
    return AudioClip::Create("ramp", 1, std::move(s));
}

ClipPtr Impulse(int frames, float value) {
    std::vector<float> s(frames, 0.0f);
    s[0] = value;
    return AudioClip::Create("impulse", 1, std::move(s));
}

std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(2 * frames);
    m.Render(out.data(), frames);
    return out;
}

VoiceId Voice(Mixer& m, ClipPtr clip, bool loop = false) {
    VoiceId v = m.CreateVoice();
    m.SetClip(v, std::move(clip));
    m.SetLoop(v, loop);
    return v;
}

}  // namespace

TEST(Mixer, VoicesStartedInOneFrameStartOnOneSample) {
    for (bool fence : {false, true}) {
        SCOPED_TRACE(fence ? "fenced" : "unfenced");
        Mixer m;
        m.SetFrameFence(fence);
        VoiceId a = Voice(m, Impulse(100, 0.25f));
        VoiceId b = Voice(m, Impulse(100, 0.125f));
        Render(m, 37);
        m.Play(a);
        if (fence) {
            // The device asks for a block in the middle of the frame: the
            // half-issued starts must wait for the frame's end.
            auto early = Render(m, 29);
            for (float x : early) EXPECT_EQ(x, 0.0f);
            EXPECT_TRUE(m.IsPlaying(a));
            EXPECT_EQ(m.TimeSamples(a), 0);
        }
        m.Play(b);
        if (fence) m.Publish();
        auto out = Render(m, 64);
        EXPECT_FLOAT_EQ(out[0], 0.375f);
        EXPECT_FLOAT_EQ(out[1], 0.375f);
        for (size_t i = 2; i < out.size(); ++i) EXPECT_EQ(out[i], 0.0f) << i;
        EXPECT_EQ(m.TimeSamples(a), m.TimeSamples(b));
    }
}

TEST(Mixer, LoopWrapsWithoutGapAcrossOddBlocks) {
    Mixer m;
    const int len = 1000;
    VoiceId v = Voice(m, Ramp(len), true);
    m.Play(v);
    std::vector<float> all;
    for (int block : {333, 1, 999, 1000, 667, 2500}) {
        auto out = Render(m, block);
        all.insert(all.end(), out.begin(), out.end());
    }
    for (size_t n = 0; n < all.size() / 2; ++n)
        ASSERT_FLOAT_EQ(all[2 * n], (static_cast<float>(n % len) + 1) * kStep) << "frame " << n;
    EXPECT_EQ(m.TimeSamples(v), static_cast<int64_t>((all.size() / 2) % len));
    EXPECT_TRUE(m.IsPlaying(v));
}

TEST(Mixer, NonLoopingVoiceStopsAtItsEnd) {
    Mixer m;
    VoiceId v = Voice(m, Ramp(1000));
    m.Play(v);
    auto out = Render(m, 600);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_EQ(m.TimeSamples(v), 600);
    out = Render(m, 600);
    EXPECT_FLOAT_EQ(out[2 * 399], 1000 * kStep);  // last sample of the clip
    for (int i = 400; i < 600; ++i) ASSERT_EQ(out[2 * i], 0.0f);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.TimeSamples(v), 0);
    // Ending exactly on a block boundary stops too.
    m.Play(v);
    Render(m, 1000);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(Mixer, MuteSilencesButKeepsRunning) {
    Mixer m;
    VoiceId v = Voice(m, Ramp(10000), true);
    m.Play(v);
    Render(m, 1000);
    m.SetMute(v, true);
    auto muted = Render(m, 3000);
    for (int i = Mixer::kGainRampFrames; i < 3000; ++i) ASSERT_EQ(muted[2 * i], 0.0f);
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_EQ(m.TimeSamples(v), 4000);
    m.SetMute(v, false);
    auto back = Render(m, 1000);
    // After the short glide the clip is heard exactly where it is.
    for (int i = Mixer::kGainRampFrames; i < 1000; ++i)
        ASSERT_FLOAT_EQ(back[2 * i], (4000 + i + 1) * kStep);
}

TEST(Mixer, PauseHoldsPositionAndUnPauseResumesThere) {
    Mixer m;
    VoiceId v = Voice(m, Ramp(5000));
    m.Play(v);
    Render(m, 1234);
    m.Pause(v);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_TRUE(m.IsPaused(v));
    auto paused = Render(m, 700);
    for (float x : paused) ASSERT_EQ(x, 0.0f);
    EXPECT_EQ(m.TimeSamples(v), 1234);
    m.UnPause(v);
    EXPECT_TRUE(m.IsPlaying(v));
    auto out = Render(m, 10);
    EXPECT_FLOAT_EQ(out[0], 1235 * kStep);
    // UnPause of a voice that is not paused does nothing.
    m.Stop(v);
    m.UnPause(v);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(Mixer, SetTimeWrapsOrClamps) {
    struct Case {
        bool loop;
        double seconds;
        int64_t frame;
    };
    // clip of 48000 frames (1 s)
    const Case cases[] = {
        {true, 0.5, 24000}, {true, 1.25, 12000}, {true, -0.25, 36000},
        {false, 0.5, 24000}, {false, 7.0, 48000}, {false, -1.0, 0}, {false, NAN, 0},
    };
    Mixer m;
    for (const Case& c : cases) {
        VoiceId v = Voice(m, Ramp(48000), c.loop);
        m.SetTime(v, c.seconds);
        EXPECT_EQ(m.TimeSamples(v), c.frame) << c.seconds << (c.loop ? " loop" : "");
        m.DestroyVoice(v);
    }
    // Setting the time before the start frame is rendered starts from there.
    VoiceId v = Voice(m, Ramp(48000, AudioClip::kUnit));
    m.Play(v);
    m.SetTime(v, 0.25);
    auto out = Render(m, 4);
    EXPECT_FLOAT_EQ(out[0], 12001 * AudioClip::kUnit);
}

TEST(Mixer, OneShotsOverlapAndStopWithTheVoice) {
    Mixer m;
    VoiceId v = m.CreateVoice();
    m.SetVolume(v, 0.5f);
    m.PlayOneShot(v, Impulse(300, 0.5f));
    m.PlayOneShot(v, Impulse(500, 0.25f));
    EXPECT_TRUE(m.IsPlaying(v));
    auto out = Render(m, 400);
    EXPECT_FLOAT_EQ(out[0], 0.375f);  // both, scaled by the voice volume
    EXPECT_TRUE(m.IsPlaying(v));      // the longer one still sounds
    Render(m, 100);
    EXPECT_FALSE(m.IsPlaying(v));
    m.PlayOneShot(v, Impulse(500, 0.25f));
    m.Stop(v);
    out = Render(m, 10);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(Mixer, StaleHandlesAreIgnored) {
    Mixer m;
    VoiceId v = Voice(m, Ramp(100), true);
    m.DestroyVoice(v);
    VoiceId reused = m.CreateVoice();  // takes the freed slot
    EXPECT_EQ(reused.index, v.index);
    EXPECT_FALSE(m.IsValid(v));
    m.Play(v);
    m.SetVolume(v, 0.1f);
    EXPECT_FALSE(m.IsPlaying(reused));
    EXPECT_EQ(m.Volume(reused), 1.0f);
    EXPECT_EQ(m.VoiceCount(), 1);
}

TEST(Mixer, LimiterKeepsSevenFullScaleLoopsBelowFullScale) {
    Mixer m;
    std::vector<VoiceId> voices;
    for (int k = 0; k < 7; ++k) {
        std::vector<float> s(2 * 4800);
        for (int i = 0; i < 4800; ++i) {
            float x = std::sin(2 * 3.14159265f * (110.0f * (k + 1)) * i / 48000.0f) >= 0 ? 1.0f : -1.0f;
            s[2 * i] = x;
            s[2 * i + 1] = -x * (k % 2 ? 1.0f : 0.5f);
        }
        voices.push_back(Voice(m, AudioClip::Create("loud", 2, std::move(s)), true));
        m.Play(voices.back());
    }
    float peak = 0;
    for (int block = 0; block < 100; ++block) {
        auto out = Render(m, 480);
        for (float x : out) peak = std::max(peak, std::fabs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);  // limited, not crushed
}

TEST(Mixer, AdvanceRendersTheGameClockExactlyAndCapturesIt) {
    Mixer m;
    int64_t captured = 0;
    m.SetCaptureSink([&](const float*, int frames) { captured += frames; });
    for (int i = 0; i < 600; ++i) m.Advance(1.0 / 60.0);
    EXPECT_EQ(m.FramesRendered(), 480000);
    EXPECT_EQ(captured, 480000);
    for (int i = 0; i < 7; ++i) m.Advance(1.0 / 7.0);  // fractions carry over
    EXPECT_EQ(m.FramesRendered(), 528000);
}

namespace {

// Renders on a thread of its own, as the audio device does, handing every
// block to `look` on that thread.
class DeviceThread {
public:
    DeviceThread(Mixer& m, std::function<void(const std::vector<float>&)> look)
        : m_(m), thread_([this, look = std::move(look)] {
              std::vector<float> buf(2 * 256);
              while (!done_) {
                  m_.Render(buf.data(), 256);
                  look(buf);
                  std::this_thread::sleep_for(std::chrono::microseconds(100));  // the device's period
              }
          }) {}
    ~DeviceThread() { Stop(); }
    void Stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Until `frames` more have been rendered.
    void Await(int64_t frames) {
        const int64_t until = m_.FramesRendered() + frames;
        while (m_.FramesRendered() < until) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

private:
    Mixer& m_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The frame loop's churn of voices beside the voice a test listens to:
// created, destroyed, started, asked for their time, all muted so they add
// nothing to what is heard.
void Churn(Mixer& m, std::vector<VoiceId>& voices, const ClipPtr& clip, int frame) {
    VoiceId& v = voices[frame % voices.size()];
    if (frame % 7 == 0) {
        m.DestroyVoice(v);
        v = Voice(m, clip, frame % 2 == 0);
        m.SetMute(v, true);
    }
    m.Play(v);
    (void)m.Time(v);
}

}  // namespace

// Every one-shot queued while the device renders is heard exactly once:
// the sum of the output is the count times one shot's sum, measured alone.
TEST(Mixer, ControlFromAnotherThreadAppliesEveryQueuedChangeOnce) {
    constexpr float kShot = 0.01f;
    double unit = 0;
    {
        Mixer alone;
        alone.PlayOneShot(alone.CreateVoice(), Impulse(64, kShot));
        for (float x : Render(alone, 64)) unit += x;
    }
    ASSERT_GT(unit, 0);
    Mixer m;
    m.SetFrameFence(true);
    double heard = 0;  // the device thread's until Stop
    DeviceThread device(m, [&](const std::vector<float>& block) {
        for (float x : block) heard += x;
    });
    ClipPtr clip = Ramp(2000), shot = Impulse(64, kShot);
    VoiceId shots = m.CreateVoice();
    std::vector<VoiceId> voices(8);
    int queued = 0;
    for (int frame = 0; frame < 300 || m.FramesRendered() < 256 * 20; ++frame) {
        m.PlayOneShot(shots, shot);
        ++queued;
        Churn(m, voices, clip, frame);
        m.Publish();
        std::this_thread::sleep_for(std::chrono::microseconds(20));  // a frame loop breathes
    }
    device.Await(1024);  // the last shots play out
    device.Stop();
    EXPECT_NEAR(heard, queued * unit, 1e-3 * queued * unit) << queued << " shots";
}

// A volume changed while the device renders is always one of the values
// set (or on the way between them), never a torn or stray number.
TEST(Mixer, ControlFromAnotherThreadNeverTearsAParameter) {
    constexpr float kLevel = 0.1f, kQuiet = 0.25f;
    auto levelClip = AudioClip::Create("level", 1, std::vector<float>(256, kLevel));
    float full = 0;
    {
        Mixer alone;
        alone.Play(Voice(alone, levelClip, true));
        Render(alone, 512);
        full = Render(alone, 8)[0];
    }
    ASSERT_GT(full, 0);
    Mixer m;
    m.SetFrameFence(true);
    VoiceId level = Voice(m, levelClip, true);
    m.Play(level);
    m.Publish();
    std::atomic<int> stray{0};
    std::atomic<bool> listening{false};
    DeviceThread device(m, [&](const std::vector<float>& block) {
        if (!listening) return;
        for (float x : block)
            if (!std::isfinite(x) || x < kQuiet * full - 1e-5f || x > full + 1e-5f) ++stray;
    });
    device.Await(1024);  // the voice has come up to full volume
    listening = true;
    ClipPtr clip = Ramp(2000);
    std::vector<VoiceId> voices(8);
    for (int frame = 0; frame < 300 || m.FramesRendered() < 256 * 40; ++frame) {
        m.SetVolume(level, frame % 2 ? 1.0f : kQuiet);
        Churn(m, voices, clip, frame);
        m.Publish();
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    device.Stop();
    EXPECT_EQ(stray, 0);
}

// A scheduled start lands on its own sample whatever the block sizes, the
// clip already playing sounds up to that sample, and a start asked for after
// its sample was rendered comes in at the phase it would have had.
TEST(Mixer, ScheduledStartLandsOnItsSampleAndKeepsPhaseWhenLate) {
    struct Case {
        const char* name;
        int64_t at;       // timeline frame of the start
        int firstBlock;   // frames rendered before the call
        int64_t wantPos;  // clip position right after the call's next block of 50
    };
    const Case cases[] = {
        {"inside the next block", 130, 100, 20},
        {"on the block's first sample", 100, 100, 50},
        {"two blocks ahead", 190, 100, 0},
        {"already rendered", 70, 100, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m;
        VoiceId v = m.CreateVoice();
        Render(m, c.firstBlock);
        m.PlayScheduled(v, Ramp(1000), c.at);
        EXPECT_EQ(m.ScheduledStart(v), c.at);
        auto out = Render(m, 50);
        EXPECT_EQ(m.TimeSamples(v), c.wantPos);
        const int64_t offset = c.at - c.firstBlock;
        for (int i = 0; i < 50; ++i) {
            const int64_t clipFrame = i - offset;
            const float want = clipFrame < 0 || clipFrame >= 1000 ? 0.0f : static_cast<float>(clipFrame + 1) * kStep;
            if (c.at >= c.firstBlock + 50) EXPECT_EQ(out[2 * i], 0.0f) << i;
            else EXPECT_NEAR(out[2 * i], want, 1e-6f) << i;
        }
    }

    // Back to back: the old clip plays to its last sample, the new one starts on the next.
    Mixer m;
    VoiceId v = m.CreateVoice();
    m.SetClip(v, Ramp(60));
    m.Play(v);
    m.PlayScheduled(v, Impulse(10, 0.5f), 60);
    auto out = Render(m, 100);
    EXPECT_NEAR(out[2 * 59], 60 * kStep, 1e-6f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.5f);
    EXPECT_EQ(m.ScheduledStart(v), -1);

    // Stop cancels a start that has not come yet.
    m.PlayScheduled(v, Impulse(10, 0.5f), 300);
    m.Stop(v);
    for (float x : Render(m, 400)) EXPECT_EQ(x, 0.0f);
}

TEST(Mixer, TapSeesEveryBlockWithItsTimelineFrame) {
    Mixer m;
    std::vector<int64_t> firsts;
    int64_t total = 0;
    m.SetTap([&](const float*, int frames, int64_t first) {
        firsts.push_back(first);
        total += frames;
    });
    Render(m, 37);
    m.RenderFrames(100);
    Render(m, 5);
    EXPECT_EQ(firsts, (std::vector<int64_t>{0, 37, 137}));
    EXPECT_EQ(total, 142);
    m.SetTap({});
    Render(m, 5);
    EXPECT_EQ(firsts.size(), 3u);
}
