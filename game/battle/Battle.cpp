// Sections: start, scene data, opponents, track loops, notes, turns, end.
#include "game/battle/Battle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/AudioType.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/DanceAsset.h"
#include "game/data/GameRandom.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/UserData.h"

namespace {

// Room for every note two overlapping waves of fourteen rarity-5 fighters
// can have in the air, so the table never grows during a battle.
constexpr size_t kFlightSlots = 2 * Battle::kFighters * 2 * 5 + 16;

// Each size falls back on its own: a catalogue that is not loaded keeps the default from
// BattlePartSizes, and without a DataManager all defaults stand.
BattlePartSizes SizesOfLoadedCatalogues() {
    BattlePartSizes s;
    DataManager* dm = DataManager::Current();
    if (!dm) return s;
    auto count = [](auto* asset, int fallback) {
        return asset ? static_cast<int>(asset->contents.size()) : fallback;
    };
    s.heads = count(dm->GetAsset<HeadAsset>(), s.heads);
    s.bodies = count(dm->GetAsset<BodyAsset>(), s.bodies);
    s.dances = count(dm->GetAsset<DanceAsset>(), s.dances);
    s.eyes = count(dm->GetItemAsset(step::eyes), s.eyes);
    s.mouths = count(dm->GetItemAsset(step::mouth), s.mouths);
    s.accs = count(dm->GetItemAsset(step::acc), s.accs);
    return s;
}

}  // namespace

// ---- start ------------------------------------------------------------------------

void Battle::Start() {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowMrecCollap(true);
    // A stream of its own, drawn from the game's seeded engine: the same
    // seed and the same way here give the same battle, frame for frame.
    rng_ = engine::Random(GameRandom::Engine().Next(), "battle");
    // Has to run before the first wave, because it sets the target counts that TargetOf draws
    // from.
    CheckSceneData();
    for (const std::string& n : sprNotes) {
        const engine::Sprite* found = engine::SpriteRegistry::Global().Find(n);
        // A missing picture still takes a place as null, so an index from NoteIndex means the same
        // in noteSprites_ as in sprNotes.
        noteSprites_.push_back(found ? std::make_shared<const engine::Sprite>(*found) : nullptr);
    }

    BattleRules rules(rng_, SizesOfLoadedCatalogues());
    // The opening is drawn before the opponents, in the same order as in FightersAhead. A draw
    // from rng_ added between here and GenerateOpponent would make the two disagree about the
    // fighters.
    const Opening opening = DrawOpening(rules, rng_, static_cast<int>(std::min(danceSounds.size(), danceNames.size())));
    _isPlayerTurn = opening.playerStarts;
    // Without a drawn track the index fields keep their own values; StartLoop checks their range
    // before use.
    if (opening.soundPlayer >= 0) {
        _indexSoundPlayer = opening.soundPlayer;
        _indexSoundEnemy = opening.soundEnemy;
    }
    // The bar starts in the middle of its 0 to 100 range, with neither side ahead.
    hpPlayer = 50;
    ShowBar();
    pool_ = std::make_unique<NotePool>(noteTemplate, spawner ? spawner->gameObject() : gameObject());
    flights_.assign(kFlightSlots, Flight{});

    GenerateOpponent();
    // Needs the outcome that GenerateOpponent has just settled: the turns are built to lead to it.
    turns_ = rules.Turns(_isPlayerWin, _isPlayerTurn, totalTime);

    int playerSum = 0, opponentSum = 0;
    for (int i = 0; i < kFighters; ++i) {
        // Both lists are indexed without a bounds check, so GenerateOpponent must have filled them
        // with kFighters entries.
        CharacterData& mine = UserData::PlayerBattleCharacters[static_cast<size_t>(i)];
        CharacterData& theirs = opponetCharactersData[static_cast<size_t>(i)];
        const int pr = mine.GetRarity(), orr = theirs.GetRarity();
        playerSum += pr;
        opponentSum += orr;
        // A scene with fewer cards only loses the pictures: the fighter still counts in the sums
        // and still sends notes.
        if (i < static_cast<int>(playerSoundBase.size()))
            if (CharacterHeadCard* c = playerSoundBase[static_cast<size_t>(i)].Get()) c->SetData(&mine);
        if (i < static_cast<int>(opponentSoundBase.size()))
            if (CharacterHeadCard* c = opponentSoundBase[static_cast<size_t>(i)].Get()) {
                c->SetData(&theirs);
                c->SetColorAllImage(engine::Color{1.0f, 0.86f, 0.86f, 1});
            }
        // Player first, then opponent, for every fighter. Shooters fill the first free place, so
        // even places belong to the player and odd ones to the opponents, and Update relies on
        // this to find the card.
        SpawnNoteMusic(true, pr, {});
        SpawnNoteMusic(false, orr, {});
    }
    StartLoopPlayer();
    StartLoopEnemy();
    // The stronger stage is heard first; a tie opens with the opponents.
    MuteForTurn(opponentSum < playerSum);

    engine::Ref<Battle> self = this;
    for (auto* b : {btnContinueWin.Get(), btnContinueLose.Get()})
        if (b)
            b->onClick.AddListener([self] {
                if (Battle* me = self.Get()) me->OnContinue();
            });
    if (engine::Object* w = objWin.Get()) w->SetActive(false);
    if (engine::Object* l = objLose.Get()) l->SetActive(false);
}

// Shared by Start and FightersAhead so that both take the same draws from the stream. A change to
// the number or order of draws here changes the fighters that follow from a given seed.
Battle::Opening Battle::DrawOpening(BattleRules& rules, engine::Random& rng, int sceneTracks) {
    Opening o;
    o.playerStarts = rules.PlayerStarts();
    // The tracks: two different ones out of the first three.
    const int tracks = std::min(3, sceneTracks);
    if (tracks > 0) {
        o.soundPlayer = rng.Index(tracks);
        // The offset runs from 1 to tracks - 1, so it never lands on the player's track again.
        // With 3 tracks, player track 2 and a draw of 1, this gives (2 + 1 + 1) % 3 = 1. With a
        // single track both sides get track 0.
        o.soundEnemy = tracks > 1 ? (o.soundPlayer + 1 + rng.Index(tracks - 1)) % tracks : 0;
    }
    return o;
}

// Tells in advance which fighters Start will settle on, by repeating its draws on a separate
// stream. This holds only if the stage, the track count and the catalogues are the same later, and
// nothing draws from the game's engine in between.
BattlePlan Battle::FightersAhead(const std::vector<CharacterData>& stage, int sceneTracks) {
    // A copy, so the draw on the next line does not advance the game's own engine and Start can
    // still get the same number.
    engine::Random game = GameRandom::Engine();
    engine::Random rng(game.Next(), "battle");
    BattleRules rules(rng, SizesOfLoadedCatalogues());
    // Called for its draws alone; the result is not needed.
    DrawOpening(rules, rng, sceneTracks);
    return rules.Plan(stage, UserData::IsFirstOpenBattle());
}

// ---- scene data -----------------------------------------------------------------------

void Battle::CheckSceneData() {
    // The content loader checks the files; this catches a scene built short,
    // and the battle plays on with what it has.
    auto need = [](size_t have, size_t want, const char* what) {
        if (have < want) engine::Log::Error(fmt::format("Battle: {} {}, needs at least {}", have, what, want));
    };
    // A track needs both a clip and a dance name, so the shorter list counts.
    need(std::min(danceSounds.size(), danceNames.size()), 3, "tracks");
    need(sprNotes.size(), kTargets, "note pictures");
    need(targetNotePlayers.size(), kTargets, "player note targets");
    need(targetNoteOpponent.size(), kTargets, "opponent note targets");
    need(playerSoundBase.size(), kFighters, "player fighters");
    need(opponentSoundBase.size(), kFighters, "opponent fighters");
    // Capped at both ends: extra targets in the scene are ignored, and a short list is never
    // indexed past its end.
    targetsPlayer_ = static_cast<int>(std::min<size_t>(kTargets, targetNotePlayers.size()));
    targetsOpponent_ = static_cast<int>(std::min<size_t>(kTargets, targetNoteOpponent.size()));
}

// ---- opponents --------------------------------------------------------------------------

CharacterData Battle::RandomPart() {
    BattleRules rules(rng_, SizesOfLoadedCatalogues());
    CharacterData c = rules.RandomPart();
    // The accessory sits where its catalogue entry places it.
    if (DataManager* dm = DataManager::Current())
        if (ItemAsset* accs = dm->GetItemAsset(step::acc))
            for (PartData& p : c.datas)
                if (p.part == step::acc && p.index >= 0 && p.index < static_cast<int>(accs->contents.size()))
                    p.localPos = accs->contents[static_cast<size_t>(p.index)].spawnPosition;
    return c;
}

void Battle::GenerateOpponent() {
    BattleRules rules(rng_, SizesOfLoadedCatalogues());
    BattlePlan plan = rules.Settle(UserData::PlayerBattleCharacters);
    _isPlayerWin = plan.isPlayerWin;
    // A short or damaged stage list was filled: the fighters stand as drawn.
    UserData::PlayerBattleCharacters = std::move(plan.players);
    opponetCharactersData = std::move(plan.opponents);
    // Same placement as in RandomPart, for the opponents only. An index outside the loaded
    // catalogue, possible when the sizes came from the defaults, leaves the position as it was
    // drawn.
    if (DataManager* dm = DataManager::Current())
        if (ItemAsset* accs = dm->GetItemAsset(step::acc))
            for (CharacterData& c : opponetCharactersData)
                for (PartData& p : c.datas)
                    if (p.part == step::acc && p.index >= 0 && p.index < static_cast<int>(accs->contents.size()))
                        p.localPos = accs->contents[static_cast<size_t>(p.index)].spawnPosition;
}

// ---- track loops -------------------------------------------------------------------------

void Battle::StartLoop(bool isPlayer) {
    const int index = isPlayer ? _indexSoundPlayer : _indexSoundEnemy;
    // Without a valid track there is neither sound nor dance, since the dance name is looked up by
    // the same index.
    if (index < 0 || index >= static_cast<int>(std::min(danceSounds.size(), danceNames.size()))) return;
    engine::AudioSource* src = (isPlayer ? playerAS : enemyAS).Get();
    const engine::ClipPtr& clip = danceSounds[static_cast<size_t>(index)];
    // A missing clip or audio source only skips the sound; the cards below still dance.
    if (src && clip) {
        src->SetClip(clip);
        src->Play();
    }
    for (auto& ref : isPlayer ? playerSoundBase : opponentSoundBase)
        if (CharacterHeadCard* c = ref.Get()) c->PlayAnimation(danceNames[static_cast<size_t>(index)]);
}

void Battle::StartLoopPlayer() {
    StartLoop(true);
    const int i = _indexSoundPlayer;
    const float length = i >= 0 && i < static_cast<int>(danceSounds.size()) && danceSounds[i]
                             ? static_cast<float>(danceSounds[i]->length())
                             : 0.0f;
    // Covers a bad index and a missing clip as well. An endless timer of zero length would have no
    // pause between its rounds.
    if (length <= 0) return;
    // One endless timer: each loop restarts the track and the dance.
    engine::Ref<Battle> self = this;
    _tweenLoop = engine::Tweens::DelayedCall(
                     length,
                     [self] {
                         // Calls StartLoop and not StartLoopPlayer, which would add one more
                         // endless timer on every round.
                         if (Battle* me = self.Get()) me->StartLoop(true);
                     },
                     true)
                     .SetLoops(-1)
                     .SetTarget(this)
                     .SetLink(this);
}

void Battle::StartLoopEnemy() {
    StartLoop(false);
    const int i = _indexSoundEnemy;
    const float length = i >= 0 && i < static_cast<int>(danceSounds.size()) && danceSounds[i]
                             ? static_cast<float>(danceSounds[i]->length())
                             : 0.0f;
    if (length <= 0) return;
    engine::Ref<Battle> self = this;
    // Kept apart from the player's timer because the two tracks can differ in length; StopLoop
    // ends both.
    _tweenLoop1 = engine::Tweens::DelayedCall(
                      length,
                      [self] {
                          if (Battle* me = self.Get()) me->StartLoop(false);
                      },
                      true)
                      .SetLoops(-1)
                      .SetTarget(this)
                      .SetLink(this);
}

void Battle::StopLoop() {
    _tweenLoop.Kill();
    _tweenLoop1.Kill();
}

void Battle::MuteForTurn(bool playerHeard) {
    // The tracks are music: with the music switch off neither side is heard.
    const bool music = MusicSwitchOn();
    // Both tracks run all the time and only the mute changes hands, so a side that is heard again
    // has moved on in its track and does not start over.
    if (engine::AudioSource* p = playerAS.Get()) p->SetMute(!playerHeard || !music);
    if (engine::AudioSource* e = enemyAS.Get()) e->SetMute(playerHeard || !music);
}

// ---- notes -----------------------------------------------------------------------------------

size_t Battle::NoteIndex(int rarity, int index) const {
    // Rarity 1 to 5 maps to picture 0 to 4, and anything below 1 counts as 1. Above 5 the notes of
    // a wave alternate between picture 0 for even and picture 3 for odd places.
    const size_t at = rarity <= 5 ? static_cast<size_t>(std::max(rarity, 1) - 1) : (index % 2 ? 3u : 0u);
    // Clamped to the pictures there are: with three of them, rarity 5 gets picture 2. An empty
    // list gives 0, which callers must check against the size.
    return sprNotes.empty() ? 0 : std::min(at, sprNotes.size() - 1);
}

const std::string& Battle::GetSpriteNote(int rarity, int index) const {
    static const std::string none;
    return sprNotes.empty() ? none : sprNotes[NoteIndex(rarity, index)];
}

void Battle::SpawnNoteMusic(bool isPlayer, int rarity, engine::Vec3 positionStart) {
    for (Shooter& s : shooters_) {
        // Takes the first free place; when all are taken the request is dropped without a message.
        if (s.on) continue;
        s.on = true;
        s.isPlayer = isPlayer;
        s.rarity = std::max(rarity, 1);
        s.from = {positionStart.x, positionStart.y};
        s.nextWave = clock_ + kFirstWaveDelay;
        // Zero means that no wave is under way, which is the state in which Update opens one.
        s.waveNotes = 0;
        return;
    }
}

engine::Vec2 Battle::CanvasPoint(engine::RectTransform* rt) const {
    if (!rt) return {};
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their middle is the centre. It is then taken
    // relative to the spawner's corner 0: corners (100, 200) and (140, 260) give (120, 230), and a
    // spawner corner at (20, 30) leaves (100, 200).
    engine::Vec2 c{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    if (engine::RectTransform* sp = spawner.Get()) {
        auto base = sp->GetWorldCorners();
        c = c - engine::Vec2{base[0].x, base[0].y};
    }
    return c;
}

engine::Vec2 Battle::TargetOf(bool isPlayer) {
    const int n = isPlayer ? targetsPlayer_ : targetsOpponent_;
    if (n <= 0) return {};
    auto& list = isPlayer ? targetNotePlayers : targetNoteOpponent;
    // Uses one draw from the battle's stream, so the number of calls and their order are part of
    // what a seed reproduces.
    return CanvasPoint(list[static_cast<size_t>(rng_.Index(n))].Get());
}

void Battle::Launch(const Shooter& s, int index) {
    Flight* slot = nullptr;
    for (Flight& f : flights_)
        if (!f.note) {
            slot = &f;
            break;
        }
    if (!slot) {
        // Growing can move the table, so the slot is taken again from the new end. This is only
        // allowed because Launch runs outside the loop over flights_.
        flights_.emplace_back();
        slot = &flights_.back();
    }
    engine::Image* note = pool_ ? pool_->Get() : nullptr;
    // The slot has no note yet and therefore stays free for the next launch.
    if (!note) return;
    const size_t pic = NoteIndex(s.rarity, index);
    if (pic < noteSprites_.size()) note->SetSprite(noteSprites_[pic]);
    slot->note = note;
    slot->rect = note->gameObject()->GetComponent<engine::RectTransform>();
    slot->from = s.from;
    slot->to = s.target;
    slot->t = 0;
    // The flight lasts 1.5 to 2 s, so notes launched together do not land together.
    slot->duration = rng_.RangeF(1.5f, 2.0f);
    // Notes bow out to one side or the other, so a wave reads as a spray.
    slot->arc = rng_.RangeF(-160.f, 160.f);
    if (slot->rect) slot->rect->SetAnchoredPosition(s.from);
}

void Battle::Arrive(Flight& f) {
    // The note goes back to the pool before the pointer is cleared; a null note is what marks the
    // slot as free.
    if (pool_) pool_->Release(f.note);
    f.note = nullptr;
    // The first note to land, from either side, starts the turns. Later landings only free their
    // slot.
    if (!_isStartBattle) {
        _isStartBattle = true;
        BattleDance();
    }
}

int Battle::NotesInFlight() const {
    int n = 0;
    for (const Flight& f : flights_) n += f.note != nullptr;
    return n;
}

void Battle::Update() {
    if (ended_) return;
    const float dt = engine::Time::deltaTime();
    // Waves are timed on this clock of the battle's own, which moves only here and stops when the
    // battle ends.
    clock_ += dt;

    for (size_t i = 0; i < shooters_.size(); ++i) {
        Shooter& s = shooters_[i];
        if (!s.on) continue;
        if (s.waveNotes == 0 && clock_ >= s.nextWave) {
            // The wave leaves from the fighter's mouth as it stands now.
            const bool player = i % 2 == 0;
            auto& cards = player ? playerSoundBase : opponentSoundBase;
            // Undoes the order in which Start spawned the shooters: place 5 is odd, so it is an
            // opponent, with card 5 / 2 = 2. If the card or its mouth is missing, the previous
            // starting point stays.
            const size_t k = i / 2;
            if (k < cards.size())
                if (CharacterHeadCard* c = cards[k].Get())
                    if (engine::Image* mouth = c->imgMouth.Get())
                        s.from = CanvasPoint(mouth->gameObject()->GetComponent<engine::RectTransform>());
            s.waveStart = s.nextWave;
            // Counted from the time the wave was due and not from the current clock, so late
            // frames do not add up to a drift.
            s.nextWave += kWaveSeconds;
            s.waveNotes = BattleRules::NotesPerWave(s.rarity);
            s.sent = 0;
            // Drawn once per wave: all its notes fly to the same target.
            s.target = TargetOf(s.isPlayer);
        }
        // A loop and not a single test, so a long frame sends every note that fell due during it.
        while (s.waveNotes > 0 && s.sent < s.waveNotes &&
               clock_ >= s.waveStart + BattleRules::NoteDelay(s.rarity, s.sent)) {
            Launch(s, s.sent);
            ++s.sent;
        }
        // Only now may the next wave open, even if its time has already come.
        if (s.waveNotes > 0 && s.sent >= s.waveNotes) s.waveNotes = 0;
    }

    for (Flight& f : flights_) {
        if (!f.note) continue;
        f.t += dt;
        // Capped at 1, so the last step puts the note exactly on its target however long the frame
        // was.
        const float u = std::min(f.t / f.duration, 1.0f);
        const float e = u * u;  // in, quadratic
        const engine::Vec2 d = f.to - f.from;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Unit vector at right angles to the path; a note that starts on its target has no
        // direction, and the check avoids dividing by zero.
        const engine::Vec2 side = len > 0 ? engine::Vec2{-d.y / len, d.x / len} : engine::Vec2{};
        // Zero at both ends and equal to the full arc at e = 0.5. Halfway through its time a note
        // has e = 0.25, so it has covered a quarter of the way and, with an arc of 100, stands 100
        // * 4 * 0.25 * 0.75 = 75 to the side.
        const float bow = f.arc * 4 * e * (1 - e);
        if (f.rect) f.rect->SetAnchoredPosition(f.from + d * e + side * bow);
        if (u >= 1) Arrive(f);
        // Arrive can end the battle at once when there are no turns, and EndGame has then already
        // released the notes.
        if (ended_) return;
    }
}

// ---- turns ------------------------------------------------------------------------------------

void Battle::ShowBar() {
    const float fill = hpPlayer / 100.0f;
    if (engine::Image* f = imgFIllProgress.Get()) f->SetFillAmount(fill);
    // The background shrinks as the fill grows: 0.8 at 0 points, 0.5 at 50 and 0.2 at 100.
    if (engine::Image* b = imgBgProgress.Get()) b->SetFillAmount(0.8f - 0.6f * fill);
}

void Battle::BattleDance() {
    // Reached with an empty turn list, since NextTurn checks the end itself before calling.
    if (turn_ >= turns_.size()) {
        EndGame();
        return;
    }
    const BattleTurn& t = turns_[turn_];
    // Adds the whole turn when it starts, so the value runs ahead of the time actually played.
    elapsedTime += static_cast<float>(t.seconds);
    _isPlayerTurn = t.playerTurn;
    MuteForTurn(_isPlayerTurn);
    engine::Ref<Battle> self = this;
    // Moves hpPlayer itself from where the last turn left it to this turn's target. Its completion
    // calls NextTurn, which calls back here, so the turns form a chain with one bar tween at a
    // time.
    barTween_ = engine::Tweens::To(&hpPlayer, t.target, static_cast<float>(t.seconds))
                    .SetEase(engine::Ease::Linear)
                    .SetLink(this)
                    .OnUpdate([self] {
                        if (Battle* me = self.Get()) me->ShowBar();
                    })
                    .OnComplete([self] {
                        if (Battle* me = self.Get()) me->NextTurn();
                    });
}

void Battle::NextTurn() {
    ShowBar();
    ++turn_;
    if (turn_ < turns_.size()) {
        BattleDance();
        return;
    }
    EndGame();
    // The result was settled in GenerateOpponent; the bar has only played it out.
    BattleRules::RecordResult(_isPlayerWin);
}

// ---- end ---------------------------------------------------------------------------------------

void Battle::EndGame() {
    // Can be reached from BattleDance as well as NextTurn; the closing steps must run once.
    if (ended_) return;
    ended_ = true;
    // Stopping the audio sources alone would not last, because the endless timers would play the
    // tracks again on their next round.
    StopLoop();
    if (engine::AudioSource* p = playerAS.Get()) p->Stop();
    if (engine::AudioSource* e = enemyAS.Get()) e->Stop();
    // Only the battle's own tweens: the coin banner, music fades and the
    // objects that outlive the scene keep theirs.
    engine::Tweens::KillTweensOf(this);
    // The bar tween has a link but was not given this object as its target, so it is ended through
    // its own handle.
    barTween_.Kill();
    for (Flight& f : flights_)
        if (f.note) {
            if (pool_) pool_->Release(f.note);
            f.note = nullptr;
        }
    for (auto* side : {&playerSoundBase, &opponentSoundBase})
        for (auto& ref : *side)
            if (CharacterHeadCard* c = ref.Get()) c->SetTimeScale();
    if (engine::RectTransform* s = spawner.Get()) s->gameObject()->SetActive(false);
    if (engine::Object* w = objWin.Get()) w->SetActive(_isPlayerWin);
    if (engine::Object* l = objLose.Get()) l->SetActive(!_isPlayerWin);
    // The banner pops in (its own tween, on the banner).
    if (engine::Object* b = (_isPlayerWin ? objWin : objLose).Get()) {
        engine::Transform& t = b->transform();
        // Set small first, so the tween has a distance to cover; OutBack overshoots 1 slightly
        // before settling.
        t.SetLocalScale({0.8f, 0.8f, 1});
        engine::DOScale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
    }
    if (AdsManager* ads = AdsManager::instance()) {
        ads->HideMrecCollap(true, false);
        ads->ShowMRECsBottom(true);
    }
    homeui::PlayMusic(AudioType::BG_MUSIC, 1, true);
}

void Battle::OnContinue() {
    // Both continue buttons lead here, and a second tap must not open the reward panel or load the
    // scene again.
    if (continued_) return;
    continued_ = true;
    homeui::PlaySound(AudioType::CLICK);
    if (engine::Object* w = objWin.Get()) w->SetActive(false);
    if (engine::Object* l = objLose.Get()) l->SetActive(false);
    for (auto* side : {&playerSoundBase, &opponentSoundBase})
        for (auto& ref : *side)
            if (CharacterHeadCard* c = ref.Get()) c->gameObject()->SetActive(false);
    if (RewardBattlePanel* p = Pylo::Runtime::PyloPanel::GetPanel<RewardBattlePanel>()) {
        p->Show();
        return;
    }
    // A scene built without its track goes straight back to the stage.
    SceneFlow::LoadNow("Mixbeat");
}

void Battle::OnDestroy() {
    // The scene can be left in the middle of a battle, without EndGame having run, so the same two
    // kills are needed here.
    engine::Tweens::KillTweensOf(this);
    barTween_.Kill();
}
