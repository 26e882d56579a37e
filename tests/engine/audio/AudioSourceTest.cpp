/*
 * Runs an AudioSource component against a Mixer and reads the samples that come out. The source
 * takes a voice when it is added and frees it when destroyed. Tests control the source, while
 * Render pulls blocks straight from the shared mixer, which is what moves playback on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tests/engine/core/WorldFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Mixer;
using engine::Object;

namespace {

engine::ClipPtr Constant(int frames, float value) {
    return AudioClip::Create("const", 1, std::vector<float>(frames, value));
}

class AudioSourceTest : public enginetest::WorldTest {
protected:
    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
    // Output is interleaved stereo, so out[2 * i] is the left sample of frame i.
    std::vector<float> Render(int frames) {
        std::vector<float> out(2 * frames);
        mixer->Render(out.data(), frames);
        return out;
    }
};

}  // namespace

TEST_F(AudioSourceTest, DrivesItsVoiceAndFreesItWhenDestroyed) {
    Object* o = Object::Create("music");
    auto* src = o->AddComponent<AudioSource>(mixer);
    EXPECT_EQ(mixer->VoiceCount(), 1);
    src->SetClip(Constant(48000, 0.25f));
    src->SetLoop(true);
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(Render(480)[0], 0.125f);
    src->SetMute(true);
    // 480 + 24000 = 24480 frames, which at 48000 a second is 0.51 s.
    Render(24000);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.51f);  // kept running while muted
    EXPECT_EQ(src->timeSamples(), 24480);
    // Lasts 180 frames, so it still sounds at frame 150 and is over by 199.
    src->PlayOneShot(Constant(180, 0.5f));
    src->SetMute(false);
    auto out = Render(200);
    EXPECT_FLOAT_EQ(out[2 * 150], 0.5f * (0.25f + 0.5f));  // after the unmute glide
    EXPECT_FLOAT_EQ(out[2 * 199], 0.125f);                 // one-shot over
    engine::DestroyImmediate(src);
    EXPECT_EQ(mixer->VoiceCount(), 0);
    EXPECT_EQ(Render(10)[0], 0.0f);
}

TEST_F(AudioSourceTest, HiddenObjectsStayQuiet) {
    engine::LogCapture log;
    Object* o = Object::Create("sfx");
    auto* src = o->AddComponent<AudioSource>(mixer);
    src->SetClip(Constant(48000, 0.25f));
    src->Play();
    o->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    src->PlayOneShot(Constant(10, 0.5f));
    EXPECT_FALSE(src->isPlaying());
    // One warning from Play and one from PlayOneShot.
    EXPECT_EQ(log.Count("Can not play a disabled audio source (sfx)"), 2);
    EXPECT_EQ(Render(10)[0], 0.0f);

    // Set only after the source was added, so the start seen below comes from switching the object
    // back on.
    src->playOnAwake = true;
    o->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
}
