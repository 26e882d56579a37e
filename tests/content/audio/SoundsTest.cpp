/*
 * Checks the game's generated clips and how they are kept: their levels and silent ends, their
 * lengths against the beat, the table from sound identifiers to clips, and that rendering is
 * repeatable. The fixture preloads the clips once, and the tests then fetch them by name from the
 * store in Sounds, which they share. One test lets go of a clip that nothing holds and has it
 * built again, so later tests still find it. The last runs seven dances through a mixer, captures
 * the output and measures its peak, its loudness and the voices' positions.
 */
#include "content/audio/Music.h"
#include "content/audio/Sounds.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

using content::Sounds;

namespace {

class SoundsTest : public ::testing::Test {
protected:
    // Runs once for the suite, before its first test, so the cost of making the clips is not paid
    // again for each test.
    static void SetUpTestSuite() { Sounds::Preload(); }
};

// Set WOBBLE_AUDIO_DUMP=DIR to write every clip and a stage mix as WAV files
// for listening.
const char* DumpDir() { return std::getenv("WOBBLE_AUDIO_DUMP"); }

}  // namespace

TEST_F(SoundsTest, EveryClipIsLevelledStereoAndStartsAndEndsInSilence) {
    // At least 54 + 23 + 8 = 85 names must exist; adding more clips does not break this line.
    ASSERT_GE(Sounds::Names().size(), 54u + 23u + 8u);
    std::set<std::string> seen;
    for (const std::string& name : Sounds::Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name";
        engine::ClipPtr clip = Sounds::Get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        if (clip->channels() == 2) {  // a stereo clip earns its second side
            bool differs = false;
            // One differing frame is enough, so the scan stops there; a clip with equal sides is
            // read to its end before it fails.
            for (int64_t f = 0; f < clip->frames() && !differs; ++f) differs = clip->Sample(f, 0) != clip->Sample(f, 1);
            EXPECT_TRUE(differs) << "equal sides belong in a mono clip";
        } else {
            EXPECT_EQ(clip->channels(), 1);
        }
        ASSERT_GT(clip->frames(), 0);
        EXPECT_LE(clip->Peak(), Sounds::kPeak + 1e-4f);
        // Effects and songs sit right at the ceiling; dance parts are levelled
        // by loudness below it.
        if (name.starts_with("dance")) EXPECT_GE(clip->Peak(), 0.1f);
        else EXPECT_GE(clip->Peak(), Sounds::kPeak - 1e-3f);
        // Both sides are read for mono clips too. Ends near zero keep a clip from clicking when it
        // starts, stops or loops, since a sudden step in level is heard as a click.
        for (int ch = 0; ch < 2; ++ch) {
            EXPECT_LT(std::fabs(clip->Sample(0, ch)), 1e-3f);
            EXPECT_LT(std::fabs(clip->Sample(clip->frames() - 1, ch)), 1e-3f);
        }
        if (DumpDir())
            engine::WavWriter::WriteFile(std::string(DumpDir()) + "/" + name + ".wav", clip->StereoFloats().data(), clip->frames());
        EXPECT_EQ(Sounds::Get(name), clip) << "built once, then shared";
    }
    EXPECT_EQ(Sounds::Get("no such clip"), nullptr);
}

TEST_F(SoundsTest, AClipNothingHoldsIsLetGoAndMadeAgainTheSame) {
    // Everything else stays held, as the rest of the suite reads it.
    std::vector<engine::ClipPtr> held;
    // A clip counts as held while a ClipPtr to it lives, so this vector leaves SelectItem_1 as the
    // one clip that can be released.
    for (const std::string& name : Sounds::Names())
        if (name != "SelectItem_1") held.push_back(Sounds::Get(name));
    // The samples are copied out and the temporary pointer dies with the statement. A ClipPtr kept
    // here would hold the clip, and the release below would not return 1.
    const std::vector<float> before = Sounds::Get("SelectItem_1")->StereoFloats();
    // HeldBytes is read after the clip was fetched above, so the total includes it. Samples are 16
    // bits each, so a clip of 1000 samples counts for 2000 bytes.
    const size_t bytes = Sounds::HeldBytes(), clipBytes = Sounds::Get("SelectItem_1")->sampleCount() * sizeof(int16_t);
    EXPECT_EQ(Sounds::ReleaseUnused(false), 1u);
    EXPECT_EQ(Sounds::HeldBytes(), bytes - clipBytes);
    for (const engine::ClipPtr& clip : held) EXPECT_EQ(Sounds::Get(clip->name()), clip) << "a held clip stays";
    engine::ClipPtr again = Sounds::Get("SelectItem_1");
    ASSERT_TRUE(again);
    // Samples are compared and not pointers, because the clip was built anew.
    EXPECT_EQ(again->StereoFloats(), before);
    // An idle release keeps what was asked for since the last one.
    again.reset();
    // The first idle pass spares the clip because it was fetched since the last release, though
    // nothing holds it now. No fetch comes between the two calls, so the second pass lets it go.
    EXPECT_EQ(Sounds::ReleaseUnused(true), 0u);
    EXPECT_EQ(Sounds::ReleaseUnused(true), 1u);
    EXPECT_TRUE(Sounds::Get("SelectItem_1"));
}

TEST_F(SoundsTest, LengthsFollowTheBeat) {
    for (int d = 0; d < Sounds::kDanceCount; ++d)
        for (int k = 0; k < Sounds::kClipsPerDance; ++k) {
            auto clip = Sounds::Get(Sounds::DanceClipName(d, k));
            ASSERT_TRUE(clip) << d << "_" << k;
            // Dance clips share one length, so dances started together come round together. At
            // 48000 frames a second, 230976 frames last 4.812 seconds.
            EXPECT_EQ(clip->frames(), 230976) << clip->name();
        }
    EXPECT_EQ(Sounds::DanceClipName(7, 2), "dance07_2");
    struct Song {
        std::string name;
        double minSeconds;
    };
    std::vector<Song> songs = {{"BG_MUSIC", 9}, {"BG_music_party", 9}};
    for (int i = 0; i < Sounds::kBattleTracks; ++i) songs.push_back({Sounds::BattleTrackName(i), 15});
    for (auto n : Sounds::EndSongNames()) songs.push_back({std::string(n), 4.8});
    for (const Song& s : songs) {
        auto clip = Sounds::Get(s.name);
        ASSERT_TRUE(clip) << s.name;
        // Whole loops only: a leftover of even one frame would move the song further off the
        // dances on each repeat.
        EXPECT_EQ(clip->frames() % Sounds::kLoopFrames, 0) << s.name;
        EXPECT_GE(clip->length(), s.minSeconds) << s.name;
    }
    // The spin loops on the beat too.
    EXPECT_EQ(Sounds::Get("RandomItem")->frames() % content::music::kBeat, 0);
    for (const char* click : {"CLICK", "BtnDone"}) {
        EXPECT_GE(Sounds::Get(click)->length(), 0.03) << click;
        EXPECT_LE(Sounds::Get(click)->length(), 0.06) << click;
    }
}

TEST_F(SoundsTest, EverySoundIdentifierHasItsClips) {
    const auto& table = Sounds::AudioTypeTable();
    ASSERT_EQ(table.size(), 20u);
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(std::string(row.type));
        // Values run without gaps in table order, so row 0 carries 1 and row 19 carries 20.
        EXPECT_EQ(row.value, static_cast<int>(i) + 1);
        EXPECT_TRUE(Sounds::Get(row.clip));
        for (auto alt : row.alternatives) EXPECT_TRUE(Sounds::Get(alt)) << alt;
        // The address is compared, so the lookup must return the table's own row. Two rows with
        // the same type would fail here, since one lookup cannot give both addresses.
        EXPECT_EQ(Sounds::ForAudioType(row.type), &row);
    }
    EXPECT_EQ(Sounds::ForAudioType("SelectItem")->alternatives.size(), 4u);
    EXPECT_GE(Sounds::ForAudioType("UnlockItem")->alternatives.size(), 2u);
    EXPECT_EQ(Sounds::ForAudioType("Nope"), nullptr);
}

TEST_F(SoundsTest, DancesAreDistinctVariationsAndDeterministic) {
    // Energy of the difference over the energy of the first clip: 0 for equal clips, 0.01 when b
    // is a at nine tenths of its level, 1 when b is silent. b is read up to a's frame count, so it
    // must be at least as long.
    auto energy = [](const engine::AudioClip& a, const engine::AudioClip& b) {
        double diff = 0, sum = 0;
        for (int64_t f = 0; f < a.frames(); ++f)
            for (int ch = 0; ch < 2; ++ch) {
                double d = a.Sample(f, ch) - b.Sample(f, ch);
                diff += d * d;
                sum += double(a.Sample(f, ch)) * a.Sample(f, ch);
            }
        // The floor keeps a silent first clip from dividing by zero.
        return diff / std::max(sum, 1e-12);
    };
    for (int d = 0; d < Sounds::kDanceCount; ++d) {
        auto c0 = Sounds::Get(Sounds::DanceClipName(d, 0));
        auto c1 = Sounds::Get(Sounds::DanceClipName(d, 1));
        auto c2 = Sounds::Get(Sounds::DanceClipName(d, 2));
        // The last dance wraps round to be compared with dance 0.
        auto next = Sounds::Get(Sounds::DanceClipName((d + 1) % Sounds::kDanceCount, 0));
        EXPECT_GT(energy(*c0, *c1), 0.01) << d;
        EXPECT_GT(energy(*c0, *c2), 0.01) << d;
        EXPECT_GT(energy(*c0, *next), 0.1) << d;
    }
    // Same inputs, same samples.
    auto a = content::music::RenderDance(4, 2), b = content::music::RenderDance(4, 2);
    // Both were rendered straight from the generator, since two fetches by name would give the
    // same shared clip and prove nothing.
    EXPECT_EQ(a.l, b.l);
    EXPECT_EQ(a.r, b.r);
}

// A full stage: seven dances of seven roles looping together through the
// mixer, as the beat-mixing mode plays them.
TEST_F(SoundsTest, StageOfSevenStaysCleanThroughTheMixer) {
    engine::Mixer mixer;
    const int dances[] = {0, 8, 2, 10, 4, 12, 6};
    std::vector<engine::VoiceId> voices;
    // The voices are all started before the first Advance, so they begin on the same frame.
    for (int d : dances) {
        engine::VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Sounds::Get(Sounds::DanceClipName(d, 0)));
        mixer.SetLoop(v, true);
        mixer.Play(v);
        voices.push_back(v);
    }
    std::vector<float> all;
    // Each call hands over n stereo frames as 2 * n floats, left and right in turn. The sink is
    // set before the first Advance so that the capture begins at frame 0.
    mixer.SetCaptureSink([&](const float* s, int n) { all.insert(all.end(), s, s + 2 * n); });
    for (int frame = 0; frame < 60 * 15; ++frame) mixer.Advance(1.0 / 60.0);
    // 900 steps of 1/60 second make 15 seconds, which is 720000 frames or 1440000 floats; a frame
    // lost to rounding in some step would show here.
    ASSERT_EQ(all.size(), 2u * 48000 * 15);
    float peak = 0;
    double sq = 0;
    for (float x : all) {
        peak = std::max(peak, std::fabs(x));
        sq += double(x) * x;
    }
    EXPECT_LE(peak, 1.0f);
    double rms = std::sqrt(sq / all.size());
    EXPECT_GT(rms, 0.05);  // a band, not a whisper
    // Every voice is still exactly on the shared loop.
    for (engine::VoiceId v : voices) EXPECT_EQ(mixer.TimeSamples(v), (48000 * 15) % Sounds::kLoopFrames);
    if (DumpDir())
        engine::WavWriter::WriteFile(std::string(DumpDir()) + "/stage_mix.wav", all.data(),
                                     static_cast<int64_t>(all.size() / 2));
}
