/*
 * Draws a whole battle ahead of its playing: the fighters of both sides, the winner, and the turns
 * that swing the bar to that winner. Every random value goes through Draw or DrawF on the one
 * generator the caller lends, so changing the order or number of draws changes what a seed gives.
 * Settle wraps Plan with the log and the first-battle flag, while Plan itself saves nothing. The
 * winner Plan settles is then meant for Turns and RecordResult.
 */
#include "game/battle/BattleRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/UserData.h"

// The generator is held by reference, so it must outlive this object. An empty rarity function is
// replaced here because Rarity calls it unchecked.
BattleRules::BattleRules(engine::Random& rng, BattlePartSizes sizes, RarityOf rarity)
    : rng_(rng), sizes_(sizes), rarity_(std::move(rarity)) {
    if (!rarity_) rarity_ = [](CharacterData& c) { return c.GetRarity(); };
}

int BattleRules::Draw(int lo, int hi) {
    if (hi < lo) hi = lo;
    return lo + rng_.Index(hi - lo + 1);
}

float BattleRules::DrawF(float lo, float hi) {
    if (hi < lo) hi = lo;
    return rng_.RangeF(lo, hi);
}

// The lower bound is capped too: with a single mouth, upTo(26, 1) is 0, so the range 1..26 shrinks
// to 0..0.
CharacterData BattleRules::RandomPart() {
    // Upper bounds are the usual ones, capped at the catalogue's last entry
    // so a smaller content set never gets an index it lacks.
    auto upTo = [](int usual, int size) { return std::min(usual, std::max(size - 1, 0)); };
    CharacterData c;
    auto add = [&](step kind, int lo, int usual, int size) {
        PartData p;
        p.part = kind;
        p.index = Draw(std::min(lo, upTo(usual, size)), upTo(usual, size));
        c.datas.push_back(p);
    };
    add(step::head, 0, 27, sizes_.heads);
    add(step::body, 0, 26, sizes_.bodies);
    add(step::mouth, 1, 26, sizes_.mouths);
    add(step::eyes, 1, 40, sizes_.eyes);
    add(step::acc, 1, 32, sizes_.accs);
    add(step::dance, 0, 17, sizes_.dances);
    return c;
}

BattlePlan BattleRules::Settle(std::vector<CharacterData> stage) {
    if (static_cast<int>(stage.size()) < kFighters)
        engine::Log::Warning(fmt::format("Battle: {} stage monsters, {} positions filled with generated fighters",
                                         stage.size(), kFighters - static_cast<int>(stage.size())));
    // Read before planning and cleared only after it, so the plan is still drawn under the
    // first-battle rule.
    const bool first = UserData::IsFirstOpenBattle();
    BattlePlan plan = Plan(std::move(stage), first);
    if (first) {
        UserData::SetIsFirstOpenBattle(false);
        engine::PlayerPrefs::Save();
    }
    return plan;
}

BattlePlan BattleRules::Plan(std::vector<CharacterData> stage, bool first) {
    BattlePlan plan;
    if (static_cast<int>(stage.size()) < kFighters) {
        plan.filledPlayers = kFighters - static_cast<int>(stage.size());
        while (static_cast<int>(stage.size()) < kFighters) stage.push_back(RandomPart());
    }
    // Cuts a stage list longer than seven; a shorter one was filled above, before any opponent is
    // drawn.
    stage.resize(kFighters);
    plan.players = std::move(stage);

    for (int i = 0; i < kFighters; ++i) {
        const int p = Rarity(plan.players[i]);
        CharacterData cand;
        int o = 0;
        // Draws again while the condition holds, at most `times` times, so a rarity that no draw
        // can meet cannot hang the loop; the last candidate then stands.
        auto redraw = [&](int times, auto keepDrawing) {
            for (int n = 0; n < times && keepDrawing(); ++n) {
                cand = RandomPart();
                o = Rarity(cand);
            }
        };
        // The opponent should be strictly weaker here: against rarity 3, a 3 is drawn again and a
        // 2 is kept.
        if (first) {
            plan.isPlayerWin = true;
            cand = RandomPart();
            o = Rarity(cand);
            redraw(100, [&] { return !(p > o); });
            if (p < o) redraw(100, [&] { return !(p > o); });
        } else {
            const int r = Draw(0, 99);
            plan.isPlayerWin = r < kWinChance;  // each position overwrites: the last decides
            cand = RandomPart();
            o = Rarity(cand);
            // A tie is accepted on both sides of this choice: 3 against 3 stands whether the
            // position leans to a win or a loss.
            if (r >= kWinChance) {
                redraw(100, [&] { return !(o >= p); });
            } else {
                redraw(100, [&] { return !(p >= o); });
                if (p < o) redraw(100, [&] { return !(p > o); });
            }
        }
        plan.opponents.push_back(std::move(cand));
    }
    return plan;
}

bool BattleRules::PlayerStarts() { return Draw(0, 98) % 2 == 0; }

std::vector<BattleTurn> BattleRules::Turns(bool isPlayerWin, bool playerFirst, int totalTime) {
    std::vector<BattleTurn> turns;
    float hp = 50.f;
    int elapsed = 0;
    bool playerTurn = playerFirst;
    while (elapsed < totalTime) {
        const int a = Draw(2, 4);
        // The last step is cut to fit: after 12 of 15 seconds a draw of 4 becomes 3, and that turn
        // goes to the winner even if the same side had the one before.
        const int step = elapsed + a > totalTime ? totalTime - elapsed : a;
        elapsed += step;
        BattleTurn t;
        t.seconds = step;
        t.playerTurn = elapsed >= totalTime ? isPlayerWin : playerTurn;
        // Draws stay strictly off the even mark so the last step always
        // leaves the bar on the winner's side.
        t.target = t.playerTurn ? DrawF(std::max(hp, 50.f) + 0.01f, 95.f) : DrawF(5.f, std::min(hp, 50.f) - 0.01f);
        hp = t.target;
        turns.push_back(t);
        playerTurn = !playerTurn;
    }
    return turns;
}

void BattleRules::RecordResult(bool isPlayerWin) {
    if (!isPlayerWin) return;
    UserData::SetCountWinBattle(engine::SaturatingAdd(UserData::CountWinBattle(), 1));
    engine::PlayerPrefs::Save();
}
