/*
 * Plays music and effects through a mixer private to each test and checks sources, logs and the
 * loudest rendered sample. The fixture builds the mixer, a channel prefab and two clips; Store()
 * then makes the user record and Manager() a manager that reads it, in that order. Sound is
 * rendered at the end of a frame, so peak and play positions move only when Frames runs. The later
 * tests cover the clip lookup without a world, and a second player that is created from a
 * registered template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioAsset.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/VariablesDefine.h"
#include "platform/Platform.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

namespace {

// Every sample is 0.25, so one rendered block is enough to lift peak above zero. The sample count
// is cut to a whole number: 0.05 s gives a twentieth of kSampleRate.
ClipPtr Tone(const char* name, float seconds) {
    return AudioClip::Create(name, 1, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

// Audio through a private mixer that follows the frame clock and remembers
// the loudest sample it rendered.
class AudioTest : public enginetest::WorldTest {
protected:
    void SetUp() override {
        InstallEngineHooks();
        mixer = std::make_shared<Mixer>();
        mixer->SetCaptureSink([this](const float* s, int frames) {
            // The buffer holds kChannels values per frame, hence the product. The peak is a
            // running maximum, so a test has to check for silence before it lets anything be
            // heard.
            for (int i = 0; i < frames * Mixer::kChannels; ++i) peak = std::max(peak, std::fabs(s[i]));
        });
        // Unscaled time keeps audio running whatever the time scale is. The lambda copies the
        // shared pointer, so the hook does not depend on the fixture being alive.
        World::Get().AddHook(FramePhase::EndOfFrame, [m = mixer] { m->Advance(Time::unscaledDeltaTime()); });
        channel = Prefabs::Register("TestChannel", [m = mixer](Object* parent) {
            Object* o = Object::Create("Channel", parent);
            o->AddComponent<AudioSource>(m);
            return o;
        });
        click = Tone("click", 0.05f);
        song = Tone("song", 3.0f);
    }
    void TearDown() override {
        WorldTest::TearDown();
        // The sink holds a plain pointer to this fixture, while the frame hook and the prefab
        // share ownership of the mixer. Clearing it keeps a mixer that outlives the test from
        // writing to a dead peak.
        mixer->SetCaptureSink({});
    }

    // Only BG_MUSIC and CLICK get a clip, so a test that needs a missing clip can ask for another
    // type.
    std::shared_ptr<AudioAsset> Asset() {
        auto a = std::make_shared<AudioAsset>();
        a->audioDataSet = {{AudioType::BG_MUSIC, song}, {AudioType::CLICK, click}};
        return a;
    }
    // A scene's store with a user record (loaded when the outermost batch ends).
    static DataUser* Store() {
        // The batch delays set-up until gameDatasList is filled. Inside an outer batch the
        // EndBatch below does not load anything yet, and the returned record must wait for the
        // outer end.
        World::Get().BeginBatch();
        Object* o = Object::Create("DataManager");
        DataManager* dm = o->AddComponent<DataManager>();
        DataUser* user = o->AddComponent<DataUser>();
        dm->gameDatasList = {user};
        World::Get().EndBatch();
        return user;
    }
    // Writes the switches after the load, so loading cannot overwrite them. Call it before
    // Manager(), which takes its own copies at set-up.
    static DataUser* Store(bool musicOn, bool soundOn) {
        DataUser* user = Store();
        user->DataSave()->isMusicOn = musicOn;
        user->DataSave()->isSoundOn = soundOn;
        return user;
    }
    AudioManager* Manager() {
        // The template, asset and two sources must be in place before set-up runs at the end of
        // the batch. When the caller has a batch open, the manager comes back with isInit still
        // false.
        World::Get().BeginBatch();
        Object* o = Object::Create("AudioManager");
        AudioManager* m = o->AddComponent<AudioManager>();
        m->audioTemplate = channel;
        m->audioAsset = Asset();
        m->musicSource = Object::Create("Music", o)->AddComponent<AudioSource>(mixer);
        m->soundSpinSource = Object::Create("Spin", o)->AddComponent<AudioSource>(mixer);
        World::Get().EndBatch();
        return m;
    }
    // Effect channels (the music and spin channels are children too).
    static size_t Channels(AudioManager* m) {
        // Passing true counts inactive objects as well, so channels parked in the pool are
        // included. The 2 stands for the sources that Manager() adds; with three effect channels
        // the search finds five.
        return m->gameObject()->GetComponentsInChildren<AudioSource>(true).size() - 2;
    }

    std::shared_ptr<Mixer> mixer;
    float peak = 0;
    Prefab channel;
    ClipPtr click, song;
};

}  // namespace

TEST_F(AudioTest, SoundSwitchIsReadFromTheUserRecordAtEveryPlay) {
    DataUser* user = Store(true, true);
    AudioManager* m = Manager();
    ASSERT_TRUE(m->isInit);
    user->DataSave()->isSoundOn = false;  // the manager's own copy stays on
    // Compared with a count taken beforehand, because the manager's own sources may hold voices
    // already.
    const int voices = mixer->VoiceCount();
    m->PlaySound(AudioType::CLICK);
    m->PlaySound(click);
    Frames(3);
    EXPECT_EQ(Channels(m), 0u);
    EXPECT_EQ(mixer->VoiceCount(), voices);
    // An empty reference shows that the switch is tested before a channel is taken, not just
    // before the sound starts.
    EXPECT_FALSE(m->soundSource);
    EXPECT_EQ(peak, 0.0f);

    // Changing the record is enough; the manager needs no call to notice it.
    user->DataSave()->isSoundOn = true;
    m->PlaySound(AudioType::CLICK);
    ASSERT_TRUE(m->soundSource);
    EXPECT_EQ(m->soundSource->gameObject()->parent(), m->gameObject());
    EXPECT_FALSE(m->soundSource->loop());
    // PlaySound renders nothing by itself. The mixer has to advance once before peak can change.
    Frames(1);
    EXPECT_GT(peak, 0.0f);
}

TEST_F(AudioTest, SwitchedOffMusicRunsMutedAndBecomesAudibleWithoutRestart) {
    Store(false, true);
    AudioManager* m = Manager();
    EXPECT_FALSE(m->isMusicOn);
    // The song starts although music is off. Muting instead of refusing to play is what lets
    // SetMusic bring it in later at the right place.
    m->PlayMusic(AudioType::BG_MUSIC, 1, true);
    AudioSource* music = m->musicSource.Get();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(music->loop());
    // 30 frames are 0.5 s, so the position should be near 0.5. The whole test runs 42 frames, well
    // inside the 3 s song, so the loop does not wrap and positions can be compared directly.
    Frames(30);
    EXPECT_EQ(peak, 0.0f);
    const float before = music->time();
    EXPECT_GT(before, 0.4f);

    m->SetMusic(true);
    Frames(6);
    // The peak was still zero up to here, so a value above 0.1 comes from the unmuted song with
    // its level of 0.25.
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(music->time(), before);  // kept its place

    m->PauseMusic();  // a mute as well: the position keeps running
    const float paused = music->time();
    Frames(6);
    EXPECT_TRUE(music->mute());
    EXPECT_GT(music->time(), paused);
    m->UnPauseMusic();
    EXPECT_FALSE(music->mute());
}

TEST_F(AudioTest, EffectChannelsOverlapInAFrameAndAreReusedLater) {
    Store(true, true);
    AudioManager* m = Manager();
    m->PlaySound(AudioType::CLICK);
    AudioSource* first = m->soundSource.Get();
    // No frame has passed, so the first channel is still busy and a second one must be made.
    // Sharing one channel would cut off the first click.
    m->PlaySound(AudioType::CLICK);
    AudioSource* second = m->soundSource.Get();
    EXPECT_NE(first, second);
    EXPECT_EQ(Channels(m), 2u);
    // A click lasts 0.05 s, which is 3 frames; 8 frames leave room for both channels to be noticed
    // as finished.
    Frames(8);  // both clicks are over
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());

    m->PlaySound(AudioType::CLICK);
    EXPECT_EQ(m->soundSource.Get(), first);  // first freed, first reused
    // Still two: the third play took a pooled channel instead of creating one.
    EXPECT_EQ(Channels(m), 2u);
    EXPECT_FALSE(second->gameObject()->activeSelf());  // parked in the pool
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(AudioTest, MusicWithoutAClipStopsAndLogsBothMessages) {
    Store(true, true);
    AudioManager* m = Manager();
    m->PlayMusic(AudioType::BG_MUSIC);
    ASSERT_TRUE(m->musicSource->isPlaying());
    // Capturing starts after the successful play, so the two lines counted below belong to the
    // failed one.
    LogCapture cap;
    // The first message comes from the asset's lookup, the second from the manager. The old song
    // must stop as well, or it would go on under a request for other music.
    m->PlayMusic(AudioType::BG_music_party, 1, true);
    EXPECT_FALSE(m->musicSource->isPlaying());
    ASSERT_EQ(cap.Lines().size(), 2u);
    EXPECT_EQ(cap.Lines()[0].text, "Missing audio type :BG_music_party");
    EXPECT_EQ(cap.Lines()[1].text, "Miss AudioType :BG_music_party");
    EXPECT_EQ(cap.Lines()[1].level, LogLevel::Error);

    // An effect without a clip is skipped after the lookup's message.
    cap.Clear();
    m->PlaySound(AudioType::Start);
    // The clip is looked up before a channel is fetched, so a missing clip leaves no empty channel
    // behind.
    EXPECT_EQ(Channels(m), 0u);
    EXPECT_EQ(cap.Count("Missing audio type :Start"), 1);
}

TEST_F(AudioTest, NothingPlaysBeforeSetUpAndAMissingRecordIsLogged) {
    // A scene whose store has no user record.
    LogCapture cap;
    // This outer batch keeps the EndBatch inside Manager() from being the outermost one, which
    // holds the manager in its state before set-up.
    World::Get().BeginBatch();
    Object::Create("DataManager")->AddComponent<DataManager>();
    AudioManager* m = Manager();  // still inside the scene batch: not set up
    EXPECT_FALSE(m->isInit);
    // Both calls return quietly before set-up. The log must stay empty too, since the missing
    // record is reported at set-up and not by these calls.
    m->PlayMusic(AudioType::BG_MUSIC);
    m->PlaySound(AudioType::CLICK);
    EXPECT_FALSE(m->musicSource->isPlaying());
    EXPECT_EQ(cap.Lines().size(), 0u);
    // Set-up runs here, finds no user record and logs that once.
    World::Get().EndBatch();

    ASSERT_TRUE(m->isInit);
    EXPECT_TRUE(m->isMusicOn);  // the switches keep their defaults
    EXPECT_FALSE(m->musicSource->mute());
    EXPECT_EQ(cap.Count("AudioManager: the user record is not loaded, music and sound stay on"), 1);
    // The default switch does not help an effect, because each play reads the record itself. The
    // failure ends up in the log as an exception, control returns to the caller and no channel is
    // made.
    m->PlaySound(AudioType::CLICK);
    EXPECT_EQ(Channels(m), 0u);
    EXPECT_EQ(cap.Count("[Exception]AudioManager: the user record is not loaded"), 1);
}

TEST_F(AudioTest, ManagerAndItsMusicSurviveSceneLoadsAndFollowTheNewSceneRecord) {
    // Each scene builds its own store, so loading the second one replaces the record the manager
    // has been using.
    SceneManager::Register("First", [](Scene&) { Store(); });
    SceneManager::Register("Second", [](Scene&) { Store(); });
    SceneManager::LoadScene("First");
    AudioManager* m = Manager();
    // Being in the persistent scene is what keeps the manager and its child sources alive through
    // LoadScene.
    EXPECT_EQ(m->gameObject()->scene(), World::Get().persistentScene());
    m->PlayMusic(AudioType::BG_MUSIC);
    Frames(2);

    SceneManager::LoadScene("Second");
    // The record of the first scene went away with that scene, so the search finds the new one.
    DataUser* secondUser = FindObjectOfType<DataUser>();
    ASSERT_NE(secondUser, nullptr);
    secondUser->DataSave()->isSoundOn = false;
    Frames(2);
    ASSERT_EQ(AudioManager::Instance(), m);
    EXPECT_TRUE(m->musicSource->isPlaying());
    m->PlaySound(AudioType::CLICK);
    // Silence proves that the manager asks the new record. One that held on to the first scene's
    // record would not see this change.
    EXPECT_EQ(Channels(m), 0u);
    secondUser->DataSave()->isSoundOn = true;
    m->PlaySound(AudioType::CLICK);
    EXPECT_EQ(Channels(m), 1u);
}

TEST_F(AudioTest, OneShotSpinAndSoundPause) {
    Store(true, true);
    AudioManager* m = Manager();
    // Played on a source of the manager's own object, unlike PlaySound, which uses child channels.
    m->PlayOnceShot(AudioType::CLICK);  // no channel yet: one is added to the manager
    ASSERT_TRUE(m->soundSource);
    EXPECT_EQ(m->soundSource->gameObject(), m->gameObject());

    m->PlaySound(AudioType::CLICK);
    // One frame plays about 0.017 s of the 0.05 s click. It is still running when SetSound(false)
    // pauses it; three frames would have ended it.
    Frames(1);
    m->SetSound(false);
    EXPECT_FALSE(m->isSoundOn);
    EXPECT_TRUE(mixer->IsPaused(m->soundSource->voice()));
    m->SetSound(true);
    // The voice was paused and not stopped, so switching sound on again resumes the same click.
    EXPECT_TRUE(m->soundSource->isPlaying());

    m->audioAsset->audioDataSet.push_back({AudioType::RandomItem, song});
    // The lookup is a separate table built from audioDataSet. Without this second build the pair
    // added above would not be found by PlaySpin.
    m->audioAsset->InitDic();
    m->PlaySpin();
    EXPECT_EQ(m->soundSpinSource->clip(), song);
    EXPECT_TRUE(m->soundSpinSource->isPlaying());
    m->StopSpin();
    EXPECT_FALSE(m->soundSpinSource->isPlaying());
}

TEST(AudioAssetTest, LookupKeepsTheFirstPairAndLogsMissingTypes) {
    ClipPtr a = Tone("a", 0.01f), b = Tone("b", 0.01f);
    AudioAsset asset;
    asset.audioDataSet = {{AudioType::CLICK, a}, {AudioType::CLICK, b}};
    LogCapture cap;
    // The pair is in the list, but lookups use the table that InitDic builds. This early call
    // accounts for the single CLICK message counted below.
    EXPECT_EQ(asset.GetClip(AudioType::CLICK), nullptr);  // lookup not built yet
    asset.InitDic();
    // Building twice must be harmless: the first pair still wins and b does not replace a.
    asset.InitDic();
    EXPECT_EQ(asset.GetClip(AudioType::CLICK), a);
    EXPECT_EQ(asset.GetClip(AudioType::CoinIn), nullptr);
    EXPECT_EQ(cap.Count("Missing audio type :CLICK"), 1);
    EXPECT_EQ(cap.Count("Missing audio type :CoinIn"), 1);
    // A value without a name is written as its number, so a log line stays useful for it.
    EXPECT_EQ(AudioTypeName(static_cast<AudioType>(42)), "42");
}

TEST(AudioAssetTest, RandomAndSequentialAlternatives) {
    std::vector<ClipPtr> clips = {Tone("0", 0.01f), Tone("1", 0.01f), Tone("2", 0.01f)};
    AudioAsset asset;
    // SelectItem appears twice to show that the second list is ignored, and UnlockItem has a list
    // with nothing in it.
    asset.audioRandomAsset = {{AudioType::SelectItem, clips}, {AudioType::SelectItem, {Tone("x", 0.01f)}},
                              {AudioType::UnlockItem, {}}};

    struct Case { int start, next; };
    // The index moves on by one and falls back to 0 when it leaves the range: 2 becomes 3, then 0.
    // It is not a modulo, since 7 would then give 8 % 3 = 2 instead of 0. Negative starts such as
    // -9 also land on 0.
    for (Case c : {Case{2, 0}, Case{0, 1}, Case{1, 2}, Case{-1, 0}, Case{7, 0}, Case{-9, 0}}) {
        int i = c.start;
        EXPECT_EQ(asset.GetRandomClip(AudioType::SelectItem, i), clips[static_cast<size_t>(c.next)]) << c.start;
        EXPECT_EQ(i, c.next) << c.start;
    }
    // An unknown type leaves the caller's index alone, while a known type with an empty list
    // resets it to 0. Both return null.
    int untouched = 5;
    EXPECT_EQ(asset.GetRandomClip(AudioType::CLICK, untouched), nullptr);
    EXPECT_EQ(untouched, 5);
    int empty = 3;
    EXPECT_EQ(asset.GetRandomClip(AudioType::UnlockItem, empty), nullptr);
    EXPECT_EQ(empty, 0);

    // Draws come only from the first list of the type, and reach all of it.
    std::vector<int> seen(3, 0);
    // Each clip is expected about 100 times with a spread of roughly 8, so the limit of 50 lies
    // six spreads away and chance will practically not fail the test.
    for (int k = 0; k < 300; ++k) {
        ClipPtr c = asset.GetRandomClip(AudioType::SelectItem);
        auto it = std::find(clips.begin(), clips.end(), c);
        ASSERT_NE(it, clips.end());
        ++seen[static_cast<size_t>(it - clips.begin())];
    }
    for (int n : seen) EXPECT_GT(n, 50);
    EXPECT_EQ(asset.GetRandomClip(AudioType::CLICK), nullptr);
    EXPECT_EQ(asset.GetRandomClip(AudioType::UnlockItem), nullptr);
}

// ---------------------------------------------------------------------------

class SoundManagerTest : public AudioTest {
protected:
    void SetUp() override {
        // Must come first: the lambda below copies the mixer and both clips at once, and would
        // otherwise keep null pointers.
        AudioTest::SetUp();
        Prefabs::Register("SoundManager", [m = mixer, s = song, c = click](Object* parent) {
            Object* o = Object::Create("SoundManager", parent);
            SoundManager* sm = o->AddComponent<SoundManager>();
            sm->volumeMusic = 0.6f;
            sm->audioSourceMusic = Object::Create("Music", o)->AddComponent<AudioSource>(m);
            sm->audioSourceMusic->SetLoop(true);
            // The channel search test counts on exactly three channels.
            for (int i = 0; i < 3; ++i) sm->audioSourceSounds.emplace_back(Object::Create("Sound", o)->AddComponent<AudioSource>(m));
            sm->bgMusic = {s};
            sm->sfxButtonUI = c;
            return o;
        });
    }
};

TEST_F(SoundManagerTest, ComesFromItsTemplateAndSurvivesSceneLoads) {
    SoundManager* sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->gameObject()->name, "[Singleton]SoundManager");
    EXPECT_EQ(sm->gameObject()->scene(), World::Get().persistentScene());
    // The three channels show that the instance was built from the registered template and not as
    // a bare object.
    EXPECT_EQ(sm->audioSourceSounds.size(), 3u);
    SceneManager::Register("Other", [](Scene&) {});
    SceneManager::LoadScene("Other");
    EXPECT_EQ(SoundManager::Instance(), sm);
}

TEST_F(SoundManagerTest, MusicFadesInAndOutAndAKilledFadeLandsOnItsEnd) {
    SoundManager* sm = SoundManager::Instance();
    AudioSource* music = sm->audioSourceMusic.Get();
    // Starting from silence gives the fade a known range, from 0 to the template's volumeMusic of
    // 0.6.
    music->SetVolume(0);
    sm->PlayMusic();
    EXPECT_TRUE(music->isPlaying());
    // 15 frames are 0.25 s and must fall inside the fade, while the 40 frames used below, 0.67 s,
    // must cover a whole one.
    Frames(15);
    EXPECT_GT(music->volume(), 0.05f);
    EXPECT_LT(music->volume(), 0.6f);
    sm->StopMusic();  // kills the fade-in: the volume jumps to its end first
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    Frames(40);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    // The source stops when the fade-out is over, not when StopMusic is called.
    EXPECT_FALSE(music->isPlaying());

    sm->PlayMusic();
    Frames(40);
    EXPECT_FLOAT_EQ(music->volume(), 0.6f);
    EXPECT_TRUE(music->isPlaying());

    // Fading out completely first means that a silent source at the end can only be due to the
    // preference.
    sm->StopMusic();
    Frames(40);
    PlayerPrefs::SetInt(VariablesDefine::playerpref_setting_music, 0);
    sm->PlayMusic();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundManagerTest, FreeChannelSearchGivesUpAfterFiveTries) {
    SoundManager* sm = SoundManager::Instance();
    auto ch = [&](int i) { return sm->audioSourceSounds[static_cast<size_t>(i)].Get(); };
    EXPECT_EQ(sm->GetAudioSoundFree(), ch(0));
    EXPECT_EQ(sm->GetAudioSoundFree(), ch(0));  // idle: stays where it is

    // A looping song keeps the channel busy for the rest of the test. The search must then step
    // past it to channel 1 and stay there.
    ch(0)->SetClip(song);
    ch(0)->SetLoop(true);
    ch(0)->Play();
    EXPECT_EQ(sm->GetAudioSoundFree(), ch(1));

    for (int i = 0; i < 3; ++i) {
        ch(i)->SetClip(song);
        ch(i)->Play();
        // Odd volume and loop values, so the reset done by the search can be seen on the channel
        // it returns.
        ch(i)->SetVolume(0.3f);
        ch(i)->SetLoop(true);
    }
    // From channel 1, five steps: 2, 0, 1, 2, 0 -> the busy channel 0.
    AudioSource* busy = sm->GetAudioSoundFree();
    EXPECT_EQ(busy, ch(0));
    EXPECT_FLOAT_EQ(busy->volume(), 1.0f);
    EXPECT_FALSE(busy->loop());

    // The search stands at channel 0 now. It passes 0 and 1, both busy, and finds 2 within its
    // five tries.
    ch(2)->Stop();
    EXPECT_EQ(sm->GetAudioSoundFree(), ch(2));
}

TEST_F(SoundManagerTest, EffectsAndVibrationFollowThePreferenceSwitches) {
    SoundManager* sm = SoundManager::Instance();
    sm->PlaySFXButtonUI();
    EXPECT_TRUE(sm->audioSourceSounds[0]->isPlaying());
    // A null clip is accepted and ignored.
    sm->PlayOneShot(nullptr);
    PlayerPrefs::SetInt(VariablesDefine::playerpref_setting_sound, 0);
    sm->PlayOneShot(click);
    // Channel 0 is still playing because no frame has run, so channel 1 would be the next choice.
    // Its silence shows that the sound switch was obeyed.
    EXPECT_FALSE(sm->audioSourceSounds[1]->isPlaying());

    platform::StartOptions o;
    o.settings = platform::ServiceSettings{};
    platform::Platform& p = platform::Platform::Start(o);
    sm->PlayHapticSuccess();
    EXPECT_EQ(p.vibration().patterns(), 1);
    PlayerPrefs::SetInt(VariablesDefine::playerpref_setting_vibrate, 0);
    sm->PlayHapticSuccess();
    // The count stays at 1, so the second call did not reach the vibration service.
    EXPECT_EQ(p.vibration().patterns(), 1);
}
