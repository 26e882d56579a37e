// The dance battle's rules, apart from its scene: who wins (settled before
// the fighters move), the generated opponents, the bar's turns and the note
// waves. One seeded generator drives every draw, so a seed repeats a battle.
//
// Sections: part catalogue sizes, the settled battle, turns, note waves.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/CharacterData.h"

// How many entries each part catalogue holds; the random opponent never
// names an index past the end.
struct BattlePartSizes {
    int heads = 28, bodies = 27, mouths = 27, eyes = 41, accs = 33, dances = 18;
};

// One step of the bar: whose turn it is, how long it lasts and where the bar
// goes (player's share, 0..100).
struct BattleTurn {
    int seconds = 0;
    bool playerTurn = false;
    float target = 50.f;
};

// The battle as decided at its start.
struct BattlePlan {
    bool isPlayerWin = false;
    std::vector<CharacterData> players;    // always seven
    std::vector<CharacterData> opponents;  // always seven
    int filledPlayers = 0;                 // positions that had no stage monster
};

class BattleRules {
public:
    static constexpr int kFighters = 7;
    static constexpr int kTotalTime = 15;
    static constexpr int kWinChance = 70;  // percent, after the first battle

    using RarityOf = std::function<int(CharacterData&)>;

    explicit BattleRules(engine::Random& rng, BattlePartSizes sizes = {}, RarityOf rarity = {});

    // A random monster: head, body, mouth, eyes, accessory, dance.
    CharacterData RandomPart();

    // Settles the winner and draws the seven opponents against the stage's
    // monsters. A stage list shorter than seven is filled with generated
    // fighters (and logged). The first battle of an install is always won
    // and clears IsFirstOpenBattle; later ones are won 70 % of the time,
    // the draw at the last position deciding.
    BattlePlan Settle(std::vector<CharacterData> stage);
    // Settle's draws alone, for a first battle of the install or a later
    // one: nothing logged or saved.
    BattlePlan Plan(std::vector<CharacterData> stage, bool firstBattle);

    // Whether the player has the first turn (an even draw of 0..98).
    bool PlayerStarts();

    // The turns of a battle from an even bar; the last belongs to the winner.
    std::vector<BattleTurn> Turns(bool isPlayerWin, bool playerFirst, int totalTime = kTotalTime);

    // A won battle counts at once in the save.
    static void RecordResult(bool isPlayerWin);

    // Notes per wave equal the fighter's rarity (at least one), spaced so a
    // wave takes two seconds.
    static int NotesPerWave(int rarity) { return rarity < 1 ? 1 : rarity; }
    static float NoteDelay(int rarity, int index) { return 2.f / NotesPerWave(rarity) * index; }

private:
    int Draw(int lo, int hi);  // inclusive
    float DrawF(float lo, float hi);
    int Rarity(CharacterData& c) { return rarity_(c); }

    engine::Random& rng_;
    BattlePartSizes sizes_;
    RarityOf rarity_;
};
