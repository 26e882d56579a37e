// Sections: theme start, loop cycle, slots, battle and plus buttons,
// tutorial, grid animations.
#include "game/mixbeat/ThemeManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsBreakPanel.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Loading_AOA.h"
#include "game/mixbeat/UnlockBattlePanel.h"
#include "game/core/ActorExtensions.h"
#include "game/core/AudioType.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/GameMixBeatPanel.h"
#include "game/mixbeat/PanelMess7Monster.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/SoundSlotTheme.h"

using Pylo::Runtime::PyloPanel;

namespace {
constexpr int kRate = engine::AudioClip::kSampleRate;

// Gives the player record only when its save data exists and its party is filled, otherwise null;
// the start coroutine polls it for that reason.
DataUser* ReadyUser() {
    DataManager* dm = DataManager::Current();
    if (!dm) dm = engine::FindObjectOfType<DataManager>();
    DataUser* u = dm ? dm->GetData<DataUser>() : nullptr;
    return u && u->DataSave() && u->partyFilled() ? u : nullptr;
}

// Ends the wait in a scene without a store, where ReadyUser would stay null for good. The theme
// then starts without cards.
bool StoreMissing() {
    return !DataManager::Current() && !engine::FindObjectOfType<DataManager>();
}
}  // namespace

// ---- theme start -----------------------------------------------------------------

void ThemeManager::Start() { StartCoroutine(StartWhenStoreReady()); }

engine::Routine ThemeManager::StartWhenStoreReady() {
    // The player's monsters are in the record once the store has filled it.
    co_await engine::Wait::Until([] { return ReadyUser() != nullptr || StoreMissing(); });
    StartTheme();
}

void ThemeManager::StartTheme() {
    _started = true;
    SetMaskBattle();
    // This list and IsMuteAll are static and outlive a theme, so both are set anew here; otherwise
    // cards would be tested against the slots of the theme before.
    SoundButtonUI::UiImagesToCheckOverlap = slots;
    SetFill(0);
    SoundSlotTheme::IsMuteAll = false;

    DataUser* user = ReadyUser();
    if (user) _characterSaveDatas = user->GetCharacterSaveData();
    else engine::Log::Warning("Mixbeat without a player record: no cards");

    const int n = static_cast<int>(_characterSaveDatas.size());
    engine::Object* grid = _transSpawnButton.Get();
    soundButtonUIs.clear();
    // The grid has at least 8 cells: 5 monsters give cards 0 to 4 and three empty cells, while 10
    // monsters give ten cards and no empty cell.
    for (int id = 0; id < std::max(8, n); ++id) {
        if (id < n) {
            SoundButtonUI* card = engine::Instantiate<SoundButtonUI>(soundButtonTemplate, grid);
            if (!card) {
                engine::Log::Warning("Mixbeat card template makes no card: monster " + std::to_string(id) + " skipped");
                continue;
            }
            card->SetData(id, _characterSaveDatas[static_cast<size_t>(id)]);
            soundButtonUIs.push_back(card);
        } else if (emptyCellTemplate) {
            engine::Instantiate(emptyCellTemplate, grid);
        }
    }

    SetTutorial(1);

    if (UserData::IsFirstOpenMixBeat()) {
        // The first visit needs the fourth slot and the first card. If either is missing the flag
        // stays set, so the drop is tried again on a later visit.
        if (slots.size() < 4 || !slots[3] || soundButtonUIs.empty() || !soundButtonUIs[0]) {
            engine::Log::Warning("Mixbeat first visit: no slot 3 or no card 0, nothing dropped");
        } else {
            UserData::SetIsFirstOpenMixBeat(false);
            // Called directly, without a pointer event, so it works although tutorial step 1 may
            // just have made card 0 inactive.
            soundButtonUIs[0]->HandlerDragComplete(slots[3].Get());
        }
    }

    PlayAnimationStart();
    // The drop above may already have started the loop and counted a cycle; the count begins again
    // from here.
    _stage = 0;
    engine::Ref<ThemeManager> self = this;
    if (Pylo::Runtime::PyloButton* b = btnBattle.Get())
        b->onClick.AddListener([self] {
            if (ThemeManager* me = self.Get()) me->OnBattle();
        });
}

void ThemeManager::OnDestroy() {
    _tweenLoop.Kill();
    _clock.Stop();
}

// ---- loop cycle --------------------------------------------------------------------

void ThemeManager::StartLoop() {
    engine::Mixer& mixer = *engine::Mixer::Shared();
    // Called both for the first monster and from FollowBeat for each later cycle, so the clock is
    // started only when it is not running. A restart would shift the grid under the clips already
    // playing.
    if (!_clock.running()) {
        // The first monster sounds at once: the loop starts on the next mixed sample.
        _clock.Start(mixer.FramesRendered(), timeLoop, kRate);
        _nextCycle = 0;
    }
    // Takes the start of the cycle being scheduled and moves _nextCycle on to the one after it. On
    // a fresh clock this is cycle 0.
    const int64_t start = _clock.CycleStart(_nextCycle++);
    _cycleStart = start;
    _isPlaying = true;
    if (_canCount) ++_stage;
    // Comes before the slots are started, because AdBreak sets _stage back to 1 and PlaySlot reads
    // it in this same call.
    if (_stage == 3) AdBreak();

    // The tween serves only as a tick for FollowBeat: its value is ignored and the timing comes
    // from the mixer's frames. FollowBeat calls back into StartLoop, so a tween that is still
    // active must be kept.
    if (!_tweenLoop.IsActive()) {
        engine::Ref<ThemeManager> self = this;
        _tweenLoop = engine::Tweens::Virtual(0, timeLoop, timeLoop, [](float) {})
                         .SetEase(engine::Ease::Linear)
                         .SetLoops(-1)
                         .SetUpdate(true)
                         .OnUpdate([self] {
                             if (ThemeManager* me = self.Get()) me->FollowBeat();
                         })
                         .SetLink(this);
    }
    // Every slot gets the same frame number, which is what keeps the monsters together.
    for (auto& ref : slots)
        if (SoundSlotTheme* s = ref.Get()) PlaySlot(*s, start);
}

// Shows the ad break or skips it. Counting is suspended first, and each path has to set _canCount
// again, either here or when the panel calls back, or no later break would come.
void ThemeManager::AdBreak() {
    _canCount = false;
    AdsManager* ads = AdsManager::instance();
    const bool debug = ads && ads->isDebug;
    const bool aoa = Loading_AOA::IsAvailable() && Loading_AOA::Instance()->IsShowing;
    auto showing = [](auto* panel) { return panel && panel->IsShowing(); };
    const bool panels = showing(PyloPanel::GetPanel<UnlockBattlePanel>()) || showing(PyloPanel::GetPanel<PanelMess7Monster>());
    // Without an ads manager this is false, so the interval then does not hold back the break.
    const bool interval = ads && !ads->doneAdsInterval;
    AdsBreakPanel* panel = PyloPanel::GetPanel<AdsBreakPanel>();
    if (debug || !UserData::IsDoneTutorial() || aoa || panels || interval) {
        _canCount = true;
    } else if (!panel) {
        engine::Log::Warning("Mixbeat has no ad-break panel: the break is skipped");
        _canCount = true;
    } else {
        engine::Ref<ThemeManager> self = this;
        panel->Show([self] {
            if (ThemeManager* me = self.Get()) me->_canCount = true;
        });
    }
    // The cycle that asked for the break is also the first of the next count. With counting on
    // throughout, the count runs 1, 2, 3, and the breaks fall on cycles 3, 5, 7 and so on.
    _stage = 1;
}

// Runs on each update of the loop tween. The bar is set from the mixer's position, so it follows
// the sound rather than the frame rate.
void ThemeManager::FollowBeat() {
    if (!_clock.running()) return;
    const int64_t now = engine::Mixer::Shared()->FramesRendered();
    SetFill(static_cast<float>(_clock.Progress(now)));
    // The window grows from the last frame's duration, so that a cycle is scheduled before the
    // mixer gets to its first sample.
    const int64_t ahead = now + BeatClock::Lookahead(engine::Time::unscaledDeltaTime(), kRate);
    // After a very long frame several starts may be due; the last one sets the phase.
    for (int guard = 0; _isPlaying && guard < 64 && _clock.CycleStart(_nextCycle) < ahead; ++guard) StartLoop();
}

// A cycle may be scheduled but not yet reached. With _cycleStart at 96000 and the mixer at 90000
// the answer is 96000; once the mixer is at 96000 it is the cycle after.
int64_t ThemeManager::NextCycleStart() const {
    if (_cycleStart > engine::Mixer::Shared()->FramesRendered()) return _cycleStart;
    return _clock.CycleStart(_nextCycle);
}

void ThemeManager::StopLoop() {
    if (!_tweenLoop.IsActive() && !_isPlaying) return;
    _tweenLoop.Kill();
    // Stopping the clock makes the next StartLoop begin a new grid at the mixer's position, so the
    // next monster does not wait for an old beat.
    _clock.Stop();
    _stage = 0;
    _isPlaying = false;
    _cycleStart = -1;
    _nextCycle = 0;
    SetFill(0);
}

void ThemeManager::SetFill(float value) {
    if (GameMixBeatPanel* p = PyloPanel::GetPanel<GameMixBeatPanel>()) p->SetFillLoop(value);
}

// ---- slots ---------------------------------------------------------------------------

void ThemeManager::PlaySlot(SoundSlotTheme& slot, int64_t atFrame) {
    // Ordinary dances are started again on every cycle. With a cycle of 8 seconds, a special dance
    // of period 16 passes the test only while _stage is 1.
    SoundBase* s = slot.CurrentSound();
    if (!s) return;
    // A self-timed dance longer than a cycle starts on the first cycle of a count.
    if (!s->IsLoopSpecial() || (s->TimeExitLoop() > timeLoop && _stage == 1)) s->PlaySoundLoop(atFrame);
}

// Serves a monster dropped after StartLoop has already gone through the slots for a coming cycle;
// without this it would stay silent for that whole cycle. Once the cycle has begun nothing is
// done, and the next StartLoop picks the slot up.
void ThemeManager::JoinScheduledCycle(SoundSlotTheme& slot) {
    if (_isPlaying && _cycleStart > engine::Mixer::Shared()->FramesRendered()) PlaySlot(slot, _cycleStart);
}

bool ThemeManager::AnySlotHasSound() const {
    return std::any_of(slots.begin(), slots.end(), [](const auto& s) { return s && s->CurrentSound(); });
}

// Uses the immediate delete, so the slots are empty when this returns. The mask is set once more
// for the case that no slot held a monster.
void ThemeManager::ClearSoundSlot() {
    for (auto& ref : slots)
        if (SoundSlotTheme* s = ref.Get())
            if (s->CurrentSound()) s->OnDelete(true);
    SetMaskBattle();
}

void ThemeManager::SetMaskBattle() {
    // The test for an empty list is needed because all_of is true for no elements, which would
    // open the battle with no slots.
    const bool full = !slots.empty() &&
                      std::all_of(slots.begin(), slots.end(), [](const auto& s) { return s && s->CurrentSound(); });
    if (engine::Object* m = objMaskBattle.Get()) m->SetActive(!full);
}

void ThemeManager::SetVolumeSound(float volume) {
    for (auto& ref : slots)
        if (SoundSlotTheme* s = ref.Get())
            if (SoundBase* b = s->CurrentSound()) b->SetVolume(volume);
}

// ---- battle and plus buttons -----------------------------------------------------------

void ThemeManager::OnBattle() {
    homeui::PlaySound(AudioType::CLICK);
    // The team follows the order of the slots. The first empty slot shows the unlock panel and
    // returns, so PlayerBattleCharacters is replaced only by a full team.
    std::vector<CharacterData> team;
    for (auto& ref : slots) {
        SoundSlotTheme* s = ref.Get();
        SoundBase* b = s ? s->CurrentSound() : nullptr;
        if (!b) {
            if (UnlockBattlePanel* p = PyloPanel::GetPanel<UnlockBattlePanel>()) p->Show();
            return;
        }
        team.push_back(b->DataCharacter);
    }
    if (team.empty()) return;
    UserData::PlayerBattleCharacters = std::move(team);
    SceneFlow::LoadNow("Battle");
}

void ThemeManager::OnPlus() {
    // Checked before anything else, so that a scene that cannot be loaded leaves the stage and the
    // music as they are.
    if (!SceneFlow::CanLoad("MixMonsterNormal")) return;
    homeui::ShowInterstitial("plus_mix_beat", [] {});
    homeui::PlayMusic(AudioType::BG_MUSIC, 1, true);
    if (GameMixBeatPanel* p = PyloPanel::GetPanel<GameMixBeatPanel>()) p->Hide();
    // The manager clears its theme if there is one; otherwise this theme empties its own slots
    // before the scene changes.
    if (GameMixBeatManager* m = GameMixBeatManager::Current()) m->ClearTheme();
    else ClearSoundSlot();
    if (AdsManager* ads = AdsManager::instance()) ads->HideMrecCollap(true, true);
    UserData::IsMixRandomMode = false;
    SceneFlow::LoadThroughLoadingScreen("MixMonsterNormal");
}

// ---- tutorial ------------------------------------------------------------------------------

void ThemeManager::SetActiveTutorial(bool isActive) {
    if (engine::RectTransform* t = _tutorial.Get()) t->gameObject()->SetActive(isActive);
}

// Leaves card k as the one card that can be dragged and greys the rest, for a tutorial step. A k
// that matches no card would disable all of them, so callers check the number of monsters first.
void ThemeManager::EnableOnlyCard(int k) {
    const int n = static_cast<int>(_characterSaveDatas.size());
    for (int id = 0; id < n && id < static_cast<int>(soundButtonUIs.size()); ++id)
        if (SoundButtonUI* c = soundButtonUIs[static_cast<size_t>(id)].Get()) {
            c->_interactive = id == k;
            c->SetIconButton(id == k);
        }
}

void ThemeManager::FinishTutorial() {
    const int n = static_cast<int>(_characterSaveDatas.size());
    for (int id = 0; id < n && id < static_cast<int>(soundButtonUIs.size()); ++id) {
        SoundButtonUI* c = soundButtonUIs[static_cast<size_t>(id)].Get();
        if (!c) continue;
        // A card whose monster is on the stage has to stay greyed, or it could be dropped a second
        // time. Release enables it when its slot is emptied.
        const bool inSlot = std::any_of(slots.begin(), slots.end(),
                                        [c](const auto& s) { return s && s->CurrentSoundButtonUI() == c; });
        if (inSlot) continue;
        c->_interactive = true;
        c->SetIconButton(true);
    }
    // From here on SetTutorial returns at once, and a delayed reveal of step 1 finds the flag and
    // does nothing.
    UserData::SetIsDoneTutorial(true);
    SetActiveTutorial(false);
}

// Step 1 asks for card 1 and step 2 for card 2; any later step ends the tutorial. It also ends
// early when the player has too few monsters for the step.
void ThemeManager::SetTutorial(int index) {
    if (!_tutorial || UserData::IsDoneTutorial()) return;
    const int n = static_cast<int>(_characterSaveDatas.size());
    if (index == 1) {
        engine::Ref<ThemeManager> self = this;
        // Matches the end of PlayAnimationStart: with 7 slots, 0.6 + 0.4 = 1.0 second, when the
        // grid has just arrived. The max keeps an empty slot list from wrapping the unsigned
        // subtraction.
        const float delay = static_cast<float>(std::max<size_t>(slots.size(), 1) - 1) * 0.1f + 0.4f;
        ActorExtensions::ActionWaitTime(this, delay, [self] {
            // Tested again because the theme may be gone or the tutorial finished by the time the
            // delay is over.
            ThemeManager* me = self.Get();
            if (me && !UserData::IsDoneTutorial()) me->SetActiveTutorial(true);
        });
        if (n >= 2) EnableOnlyCard(1);
        else FinishTutorial();
    } else if (index == 2) {
        // Cards count from 0, so card 2 exists only with three monsters or more.
        if (n >= 3) {
            _tutorial->SetAnchoredPosition({489, 0});
            SetActiveTutorial(true);
            EnableOnlyCard(2);
        } else {
            FinishTutorial();
        }
    } else if (index >= 3) {
        FinishTutorial();
    }
}

// ---- grid animations --------------------------------------------------------------------------

void ThemeManager::PlayAnimationStart() {
    if (engine::RectTransform* g = _rectGrid.Get()) g->SetAnchoredPosition({0, -1000});
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
        SoundSlotTheme* s = slots[i].Get();
        engine::RectTransform* v = s ? s->RectVisual() : nullptr;
        if (!v) continue;
        // The resting height is read before the picture is moved down, since the tween has to
        // bring it back there. Each slot starts 0.1 seconds after the one before.
        const float y = v->anchoredPosition().y;
        v->SetAnchoredPosition({0, -500});
        engine::DOAnchorPosY(v, y, 0.15f).SetDelay(static_cast<float>(i) * 0.1f).SetLink(v);
    }
    // The grid waits for the last slot picture: with 7 slots it starts at 0.6 + 0.15 = 0.75
    // seconds and arrives at 1.0.
    if (engine::RectTransform* g = _rectGrid.Get())
        engine::DOAnchorPosY(g, -33, 0.25f)
            .SetDelay(static_cast<float>(n > 0 ? n - 1 : 0) * 0.1f + 0.15f)
            .SetLink(g);
}

// Brings the grid to its resting place first, then lets the slot pictures rise one by one, and
// calls OnComplete after the last. If the theme is gone when the grid arrives, OnComplete is not
// called.
void ThemeManager::PlayAnimDestroy(std::function<void()> OnComplete) {
    engine::Ref<ThemeManager> self = this;
    // The count is taken now but used after the grid's tween, so slots must not shrink in between.
    const size_t n = slots.size();
    auto dropIn = [self, n, done = std::move(OnComplete)] {
        ThemeManager* me = self.Get();
        if (!me) return;
        for (size_t i = 0; i < n; ++i) {
            SoundSlotTheme* s = me->slots[i].Get();
            engine::RectTransform* v = s ? s->RectVisual() : nullptr;
            if (!v) continue;
            const float y = v->anchoredPosition().y;
            v->SetAnchoredPosition({0, -500});
            engine::DOAnchorPosY(v, y, 0.15f).SetDelay(static_cast<float>(i) * 0.1f).SetLink(v);
        }
        // Fires when the last picture has arrived: with 4 slots, 0.3 + 0.15 = 0.45 seconds after
        // the first begins to rise.
        engine::Tweens::DelayedCall(static_cast<float>(n > 0 ? n - 1 : 0) * 0.1f + 0.15f, done).SetLink(me);
    };
    if (engine::RectTransform* g = _rectGrid.Get()) engine::DOAnchorPosY(g, -33, 0.25f).SetLink(g).OnComplete(dropIn);
    else dropIn();
}
