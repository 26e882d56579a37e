// The dance battle: the seven stage monsters against seven generated
// opponents, each side looping its own track, notes flying from every
// fighter to its side's targets, and the tug-of-war bar swinging in turns
// until it rests on the side that was settled to win before the start.
//
// Notes and their waves are driven by the battle's own frame update from a
// fixed table (no tween or timer per note), so a full battle allocates
// nothing per frame once its pool is warm, and a seed repeats it exactly.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleRules.h"
#include "game/battle/NotePool.h"
#include "game/core/PyloButton.h"
#include "game/data/CharacterData.h"
#include "game/mixbeat/CharacterHeadCard.h"

class Battle : public engine::Component {
public:
    // ---- scene data ----
    engine::Ref<engine::Image> imgBgProgress;    // the bar's opponent part
    engine::Ref<engine::Image> imgFIllProgress;  // the bar's player part
    std::vector<engine::ClipPtr> danceSounds;    // the tracks (at least 3)
    std::vector<std::string> danceNames;         // the dance of each track
    engine::Ref<engine::AudioSource> playerAS, enemyAS;
    std::vector<engine::Ref<CharacterHeadCard>> playerSoundBase, opponentSoundBase;
    float timeLoop = 4.182f;  // kept for the scene; the loops follow their clips
    std::vector<engine::Ref<engine::RectTransform>> targetNotePlayers, targetNoteOpponent;
    engine::Ref<engine::RectTransform> spawner;  // parent of the notes; fills the screen
    engine::Prefab noteTemplate;
    std::vector<std::string> sprNotes;  // at least 5
    engine::Ref<engine::Object> objWin, objLose;
    engine::Ref<Pylo::Runtime::PyloButton> btnContinueWin, btnContinueLose;
    int totalTime = BattleRules::kTotalTime;

    // ---- run-time state ----
    std::vector<CharacterData> opponetCharactersData;
    int _indexSoundPlayer = 0, _indexSoundEnemy = 1;
    float hpPlayer = 50;  // 0..100, 50 is even
    bool _isPlayerWin = false;
    engine::Tween _tweenLoop, _tweenLoop1;
    bool _isStartBattle = false;
    bool _isPlayerTurn = false;
    float elapsedTime = 0;

    static constexpr int kFighters = BattleRules::kFighters;
    static constexpr int kTargets = 5;
    static constexpr float kWaveSeconds = 2;
    static constexpr float kFirstWaveDelay = 0.5f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The fighters a battle started now would stand (the stage filled, then
    // the opponents): Start's own draws made on a copy of the game's stream,
    // nothing else changed, so their pictures can be made before it opens.
    static BattlePlan FightersAhead(const std::vector<CharacterData>& stage, int sceneTracks);

    // A random opponent, inside the loaded catalogues.
    CharacterData RandomPart();
    void GenerateOpponent();
    void StartLoopPlayer();
    void StartLoopEnemy();
    void StopLoop();
    // Starts the note waves of one fighter from `positionStart` (canvas units).
    void SpawnNoteMusic(bool isPlayer, int rarity, engine::Vec3 positionStart);
    const std::string& GetSpriteNote(int rarity, int index) const;
    void BattleDance();
    void EndGame();

    bool IsEnded() const { return ended_; }
    // Notes in the air now.
    int NotesInFlight() const;
    const std::vector<BattleTurn>& Turns() const { return turns_; }
    NotePool* Pool() { return pool_.get(); }
    // The turn the bar is on (the number of turns once it is over).
    size_t TurnIndex() const { return turn_; }

private:
    // Start's first draws: who begins and the two sides' tracks (-1: none to pick from).
    struct Opening {
        bool playerStarts = false;
        int soundPlayer = -1, soundEnemy = -1;
    };
    static Opening DrawOpening(BattleRules& rules, engine::Random& rng, int sceneTracks);
    // One fighter's waves: every kWaveSeconds a wave of `rarity` notes,
    // (2 / rarity) s apart, all towards the wave's target.
    struct Shooter {
        bool on = false;
        bool isPlayer = false;
        int rarity = 1;
        engine::Vec2 from{};
        float nextWave = 0;  // battle clock of the next wave
        float waveStart = 0;
        int sent = 0;        // notes of the current wave already sent
        int waveNotes = 0;   // 0 between waves
        engine::Vec2 target{};
    };
    struct Flight {
        engine::Image* note = nullptr;  // null: the slot is free
        engine::RectTransform* rect = nullptr;
        engine::Vec2 from{}, to{};
        float arc = 0;       // sideways bulge at mid-flight
        float t = 0, duration = 1;
    };

    void CheckSceneData();
    size_t NoteIndex(int rarity, int index) const;
    engine::Vec2 CanvasPoint(engine::RectTransform* rt) const;
    engine::Vec2 TargetOf(bool isPlayer);
    void Launch(const Shooter& s, int index);
    void Arrive(Flight& f);
    void NextTurn();
    void ShowBar();
    void StartLoop(bool isPlayer);
    void OnContinue();
    void MuteForTurn(bool playerHeard);

    engine::Random rng_{0};
    // sprNotes, looked up once and held: handing a held picture to a note
    // copies no sprite, and the held copy keeps it from being let go.
    std::vector<std::shared_ptr<const engine::Sprite>> noteSprites_;
    std::vector<BattleTurn> turns_;
    size_t turn_ = 0;
    std::unique_ptr<NotePool> pool_;
    std::array<Shooter, 2 * kFighters> shooters_{};
    std::vector<Flight> flights_;  // reserved at start; never grows past it in a battle
    float clock_ = 0;              // battle seconds since the start
    bool ended_ = false;
    bool continued_ = false;
    int targetsPlayer_ = 0, targetsOpponent_ = 0;
    engine::Tween barTween_;
};
