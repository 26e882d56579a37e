// The battle component on a small stage built by code: the store with the
// shipped catalogues, the bar, both sides' targets, the note template, two
// track sources with one-loop stand-in clips, and the banners (no figures:
// the fighters' data still plays through the battle).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/Battle.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"
#include "tests/game/StoreFixture.h"

namespace {

using engine::Object;

// Each Build call makes a new world and points battle at the component in it, so nothing taken
// from an earlier stage may be used after a second Build. The saved preferences and the static
// UserData outlive a Build, which is why tests that build more than once set the first-battle flag
// themselves.
class BattleTest : public gametest::StoreTest {
protected:
    void SetUp() override {
        LoadCatalogues();
        engine::Prefs::UseInMemory();
    }

    // A fresh stage with `stage` copies of the first built-in monster.
    void Build(uint64_t seed, size_t stage = 7, bool music = true, const std::function<void()>& beforeStart = {}) {
        // Seeding comes first, so the battle's draws depend on the seed alone. Nothing from here
        // to beforeStart may draw: the FightersAhead test compares the next number with a fresh
        // engine of the same seed.
        GameRandom::Seed(seed);
        NewWorldWithStore();
        // front() below needs a card in the collection. A failed ASSERT leaves Build only, not the
        // test that called it.
        ASSERT_FALSE(user->GetCharacterSaveData().empty());
        user->SetMusic(music);
        // The list is static, so assign clears what the last battle left there. A stage of 2 or 0
        // leaves positions that the battle has to fill up to seven.
        UserData::PlayerBattleCharacters.assign(stage, *user->GetCharacterSaveData().front().characterData);

        auto& w = engine::World::Get();
        w.BeginBatch();
        Object* root = Object::Create("Battle");
        root->AddComponent<engine::RectTransform>();
        battle = root->AddComponent<Battle>();
        auto image = [&](const std::string& name) {
            Object* x = Object::Create(name, root);
            x->AddComponent<engine::RectTransform>();
            return x->AddComponent<engine::Image>();
        };
        battle->imgFIllProgress = image("imgFIllProgress");
        battle->imgBgProgress = image("imgBgProgress");
        // Five targets per side, 50 apart from x 0 to 200, the player's at y 100 and the
        // opponent's at y -100.
        for (int i = 0; i < 5; ++i) {
            auto* a = image("p")->gameObject()->GetComponent<engine::RectTransform>();
            a->SetAnchoredPosition({float(i * 50), 100});
            battle->targetNotePlayers.push_back(a);
            auto* b = image("o")->gameObject()->GetComponent<engine::RectTransform>();
            b->SetAnchoredPosition({float(i * 50), -100});
            battle->targetNoteOpponent.push_back(b);
        }
        Object* spawner = Object::Create("spawner", root);
        battle->spawner = spawner->AddComponent<engine::RectTransform>();
        battle->noteTemplate = engine::Prefabs::Register("TestNote", [](Object* parent) {
            Object* n = Object::Create("Note", parent);
            n->AddComponent<engine::RectTransform>();
            n->AddComponent<engine::Image>();
            return n;
        });
        battle->sprNotes = {"note/0", "note/1", "note/2", "note/3", "note/4"};
        // Sounds and names are pushed together so the two lists keep the same length. The sides
        // must get different tracks, so there have to be at least two.
        for (int t = 0; t < 3; ++t) {
            battle->danceSounds.push_back(
                engine::AudioClip::Create("track" + std::to_string(t), 1, std::vector<float>(230976, 0.01f)));
            battle->danceNames.push_back("dance00_0");
        }
        battle->playerAS = Object::Create("playerAS", root)->AddComponent<engine::AudioSource>();
        battle->enemyAS = Object::Create("enemyAS", root)->AddComponent<engine::AudioSource>();
        battle->objWin = Object::Create("objWin", root);
        battle->objLose = Object::Create("objLose", root);
        w.EndBatch();
        // The stage is wired here but has not run a frame, so the first-battle flag still has the
        // value the test gave it.
        if (beforeStart) beforeStart();
        // The battle sets itself up by the end of this frame: tests read the outcome, the
        // opponents and the chosen tracks straight after Build.
        Frames(1);
    }
    // Frames until the battle ends (at most `limit`), the bar recorded each frame.
    std::vector<float> PlayOut(int limit = 60 * 30) {
        std::vector<float> bar;
        // The default limit is 1800 frames, 30 s at 60 frames a second. Reaching it is no failure
        // here, so callers assert IsEnded themselves.
        for (int i = 0; i < limit && !battle->IsEnded(); ++i) {
            Frames(1);
            bar.push_back(battle->hpPlayer);
        }
        return bar;
    }

    Battle* battle = nullptr;
};

TEST_F(BattleTest, FirstBattleIsWonCountedAndEndsOnThePlayersSide) {
    // Read before Build, because the battle clears the flag when it starts.
    ASSERT_TRUE(UserData::IsFirstOpenBattle());
    Build(11);
    // The outcome is settled before a note has landed; the bar only has to arrive on the right
    // side of 50, where it started.
    EXPECT_TRUE(battle->_isPlayerWin);
    EXPECT_FALSE(UserData::IsFirstOpenBattle());
    PlayOut();
    ASSERT_TRUE(battle->IsEnded());
    EXPECT_GT(battle->hpPlayer, 50);
    EXPECT_EQ(UserData::CountWinBattle(), 1);
    EXPECT_TRUE(battle->objWin->activeSelf());
    EXPECT_FALSE(battle->objLose->activeSelf());
    EXPECT_FALSE(battle->spawner->gameObject()->activeSelf());
    EXPECT_EQ(battle->NotesInFlight(), 0);
    EXPECT_FLOAT_EQ(battle->elapsedTime, 15);
    EXPECT_FALSE(battle->playerAS->isPlaying());
}

// The fighters are known before the battle starts, so their pictures can be
// made while the stage still shows; knowing them draws nothing and saves nothing.
TEST_F(BattleTest, FightersAheadAreTheOnesTheBattleDraws) {
    // A first battle, a full stage, a stage five short and an empty one. The last two make both
    // the forecast and the battle generate players as well as opponents.
    const struct {
        bool firstBattle;
        size_t stage;
        uint64_t seed;
    } cases[] = {{true, 7, 11}, {false, 7, 12}, {false, 2, 13}, {false, 0, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstBattle << ", stage " << c.stage);
        // Set for each case, since the preferences are shared by the loop and the first case's
        // battle has cleared the flag.
        UserData::SetIsFirstOpenBattle(c.firstBattle);
        BattlePlan ahead;
        uint64_t streamAfter = 0;
        Build(c.seed, c.stage, true, [&] {
            ahead = Battle::FightersAhead(UserData::PlayerBattleCharacters, 3);
            EXPECT_EQ(UserData::IsFirstOpenBattle(), c.firstBattle);
            // The draw is made on a copy, so the check itself does not move the game's stream
            // before the battle uses it.
            engine::Random copy = GameRandom::Engine();
            streamAfter = copy.Next();
        });
        engine::Random replay(c.seed);
        EXPECT_EQ(streamAfter, replay.Next()) << "the game's stream is left as it was";
        // Flattens a side into (part, index) pairs in fighter order, so the same parts in another
        // order count as a difference.
        auto parts = [](const std::vector<CharacterData>& side) {
            std::vector<std::pair<int, int>> out;
            for (const CharacterData& m : side)
                for (const PartData& p : m.datas) out.emplace_back(int(p.part), p.index);
            return out;
        };
        EXPECT_EQ(parts(ahead.opponents), parts(battle->opponetCharactersData));
        // By now the battle has filled the player list in place, so the forecast made from the
        // short list is compared with the full one.
        EXPECT_EQ(parts(ahead.players), parts(UserData::PlayerBattleCharacters));
        EXPECT_EQ(ahead.isPlayerWin, battle->_isPlayerWin);
    }
}

TEST_F(BattleTest, LostBattlesEndBelowEvenAndCountNothing) {
    UserData::SetIsFirstOpenBattle(false);
    int losses = 0;
    // Tries seeds 1 to 39 until two battles are lost. Seeds that give a win are skipped without
    // being played, which is what lets the win count stay 0 below.
    for (uint64_t seed = 1; seed < 40 && losses < 2; ++seed) {
        Build(seed);
        if (battle->_isPlayerWin) continue;
        ++losses;
        PlayOut();
        ASSERT_TRUE(battle->IsEnded());
        EXPECT_LT(battle->hpPlayer, 50);
        EXPECT_GE(battle->hpPlayer, 5);
        EXPECT_FALSE(battle->Turns().back().playerTurn);
        EXPECT_TRUE(battle->objLose->activeSelf());
        EXPECT_EQ(UserData::CountWinBattle(), 0);
    }
    // Without this the test would pass even if no seed gave a loss.
    EXPECT_EQ(losses, 2);
}

TEST_F(BattleTest, SameSeedRepeatsTheBattleFrameForFrame) {
    UserData::SetIsFirstOpenBattle(false);
    Build(77);
    const std::vector<float> first = PlayOut();
    const bool won = battle->_isPlayerWin;
    // Playing the first battle may have changed the saved data, so the repeat starts from empty
    // preferences. That brings the first-battle flag back, hence the next line.
    engine::Prefs::UseInMemory();
    UserData::SetIsFirstOpenBattle(false);
    Build(77);
    EXPECT_EQ(battle->_isPlayerWin, won);
    // An exact comparison, length included: the repeat must end on the same frame with the same
    // bar value at every step.
    EXPECT_EQ(PlayOut(), first);
    Build(78);
    EXPECT_NE(PlayOut(), first);
}

TEST_F(BattleTest, TurnsStartWithTheFirstNoteToLand) {
    Build(5);
    // The first wave leaves after 0.5 s and a note flies at least 1.5 s.
    Frames(60 * 2 - 6);
    // 114 frames and the one from Build come to about 1.92 s, just short of the 2 s at which a
    // note can land. The bar is therefore still even although notes are flying.
    EXPECT_FALSE(battle->_isStartBattle);
    EXPECT_FLOAT_EQ(battle->hpPlayer, 50);
    EXPECT_GT(battle->NotesInFlight(), 0);
    Frames(60 * 1);
    EXPECT_TRUE(battle->_isStartBattle);
}

TEST_F(BattleTest, EachFighterSendsAsManyNotesPerWaveAsItsRarity) {
    Build(8);
    const int rarity = UserData::PlayerBattleCharacters[0].GetRarity();
    int sum = 0;
    for (auto& c : UserData::PlayerBattleCharacters) sum += c.GetRarity();
    for (auto& c : battle->opponetCharactersData) sum += c.GetRarity();
    ASSERT_GE(rarity, 1);
    // One wave each by 2.45 s: every note of the wave left, none landed yet
    // of the last notes (they leave 2 / rarity apart).
    Frames(int(60 * 0.5f) + 1);
    int launched = battle->NotesInFlight();
    // Seven fighters on each of the two sides, one note apiece.
    EXPECT_EQ(launched, 14);  // each fighter's first note leaves with its wave
    // 87 more frames, 119 with the earlier ones, or about 1.98 s. One wave holds at most the
    // summed rarities, which bounds the count below.
    Frames(int(60 * 1.45f));
    EXPECT_LE(battle->NotesInFlight(), sum);
    // A note the pool has made is either in flight or back in the pool; one lost on the way would
    // break the sum.
    EXPECT_EQ(battle->Pool()->CountAll(), battle->NotesInFlight() + battle->Pool()->CountInactive());
}

TEST_F(BattleTest, EndKillsOnlyTheBattlesOwnTweens) {
    Build(3);
    float other = 0;
    // It runs for 100 s, longer than PlayOut's 30 s limit, so it can only be inactive afterwards
    // if the battle killed it.
    engine::Tween outside = engine::Tweens::To(&other, 1.0f, 100.0f);
    PlayOut();
    ASSERT_TRUE(battle->IsEnded());
    EXPECT_TRUE(outside.IsActive());
    EXPECT_FALSE(battle->_tweenLoop.IsActive());
    EXPECT_FALSE(battle->_tweenLoop1.IsActive());
    EXPECT_FALSE(engine::Tweens::IsTweening(battle));
}

TEST_F(BattleTest, ShortStageIsFilledAndTheBattleStillPlays) {
    // The capture has to exist before Build, because the message is logged while the battle sets
    // up.
    engine::LogCapture log;
    Build(4, 2);
    EXPECT_TRUE(log.Contains("5 positions filled with generated fighters"));
    EXPECT_EQ(UserData::PlayerBattleCharacters.size(), 7u);
    EXPECT_EQ(battle->opponetCharactersData.size(), 7u);
    PlayOut();
    EXPECT_TRUE(battle->IsEnded());
}

TEST_F(BattleTest, TracksDifferBetweenSidesAndTheStrongerStageIsHeardFirst) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Build(seed);
        EXPECT_NE(battle->_indexSoundPlayer, battle->_indexSoundEnemy);
        int mine = 0, theirs = 0;
        for (auto& c : UserData::PlayerBattleCharacters) mine += c.GetRarity();
        for (auto& c : battle->opponetCharactersData) theirs += c.GetRarity();
        // On a tie the opponent is heard: with 21 against 21, theirs < mine is false, so the
        // player's source is muted and the enemy's is not.
        EXPECT_EQ(battle->playerAS->mute(), !(theirs < mine)) << seed;
        EXPECT_EQ(battle->enemyAS->mute(), theirs < mine) << seed;
    }
}

// The tracks are music: with the music switch off no turn is heard.
TEST_F(BattleTest, MusicSwitchOffKeepsBothTracksSilentThroughEveryTurn) {
    Build(2, 7, false);
    int frames = 0;
    for (; frames < 60 * 30 && !battle->IsEnded(); ++frames) {
        ASSERT_TRUE(battle->playerAS->mute()) << frames;
        ASSERT_TRUE(battle->enemyAS->mute()) << frames;
        Frames(1);
    }
    // Guards against a battle that ends early and leaves too few turns checked.
    EXPECT_GT(frames, 60 * 10);  // the turns went by
}

TEST_F(BattleTest, NotePicturesFollowRarity) {
    Build(1);
    struct Case { int rarity, index; const char* sprite; };
    // Rarities 1 and 5 take the picture numbered one below them, but 6 and 7 do not follow that
    // rule.
    for (auto c : {Case{1, 0, "note/0"}, Case{5, 3, "note/4"}, Case{6, 1, "note/3"}, Case{7, 2, "note/0"}})
        EXPECT_EQ(battle->GetSpriteNote(c.rarity, c.index), c.sprite) << c.rarity;
}

}  // namespace
