/*
 * Carries a build from a fresh monster to a stored card. OnInit and PlayAgain both create, size
 * and initialise a character, then a coroutine looks up the screen and its drag limits a second
 * later. GenItem and DoneStep pass choices on to the character. OnWin takes a copy of the
 * character's data, and WinDelayed, called back by the result screen or directly, shows the result
 * and saves that copy. _winTaken limits a game to one win, and _game tells a late callback that
 * another game has begun.
 */
#include "game/builder/GameManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/UIManager.h"
#include "game/data/CharacterSaveData.h"
#include "game/data/DataLevel.h"
#include "game/data/MonsterMoney.h"
#include "game/data/UserData.h"
#include "game/rewards/ScreenComplete.h"

using namespace engine;

namespace {
constexpr const char* kRandomScreen = "ScreenInGameRandomMode";

// Builds the log text of a monster, such as "head 3 at (0.00, 1.20), eyes 1 at (0.10, 0.85)"; a
// part number outside the six names prints as "?".
std::string Describe(const ::CharacterData& d) {
    static const char* kNames[] = {"head", "eyes", "mouth", "acc", "body", "dance"};
    std::string s;
    for (const auto& p : d.datas) {
        const int k = static_cast<int>(p.part);
        if (!s.empty()) s += ", ";
        s += fmt::format("{} {} at ({:.2f}, {:.2f})", (k >= 0 && k < 6) ? kNames[k] : "?", p.index, p.localPos.x,
                         p.localPos.y);
    }
    return s;
}
}  // namespace

void GameManager::Start() { OnInit(); }

void GameManager::OnDestroy() {
    _firstDelayTween.Kill();
    Tweens::KillTweensOf(this);
}

// Leaves character null when the template is missing or carries no CharacterController, so callers
// test it before use.
void GameManager::CreateCharacter() {
    if (!Tfcharacter) {
        Log::Error("GameManager has no monster template");
        character = nullptr;
        return;
    }
    Object* o = Instantiate(Tfcharacter, gameObject());
    character = o ? o->GetComponent<CharacterController>() : nullptr;
    if (!character) Log::Error("The monster template carries no CharacterController");
}

void GameManager::OnInit() {
    _winTaken = false;
    ++_game;
    CreateCharacter();
    ChangeSizeCharacterInStartGame();
    if (CharacterController* c = character.Get()) c->Init();
    StartBottomAd(true);
    StopCoroutine(_screenRoutine);
    _screenRoutine = StartCoroutine(TakeScreenAfterStart());
}

// A replay asks for the ad at once with false, a returning player's scene start at once with true,
// and a first visit with true after the delay. The ad manager is looked up again when the delay
// ends, as it may have changed by then.
void GameManager::StartBottomAd(bool firstScene) {
    AdsManager* ads = AdsManager::instance();
    if (!firstScene) {
        if (ads) ads->ShowMrecCollap(false);
        return;
    }
    if (!UserData::IsFirstOpenMixMonster()) {
        if (ads) ads->ShowMrecCollap(true);
        return;
    }
    // A first visit gets 15 s of the build without the bottom ad.
    _firstDelayTween.Kill();
    _firstDelayTween = Tweens::DelayedCall(15, [] {
        if (AdsManager* a = AdsManager::instance()) a->ShowMrecCollap(true);
    }).SetLink(this);
}

// The screen is looked up by name in random mode and by type otherwise, with a scene search as the
// fallback. If the screen or a marker is missing, that limit is passed on as null.
Routine GameManager::TakeScreenAfterStart() {
    co_await Wait::Seconds(1);
    UIManager* ui = Find<UIManager>();
    Transform* mn = nullptr;
    Transform* mx = nullptr;
    if (UserData::IsMixRandomMode) {
        screenRandom = ui ? ui->GetScreenByName(kRandomScreen) : nullptr;
        // The rolled face parts are dragged within the same rectangle.
        if (auto* s = dynamic_cast<ScreenInGame*>(screenRandom.Get())) {
            if (s->tfMinPos) mn = &s->tfMinPos->transform();
            if (s->tfMaxPos) mx = &s->tfMaxPos->transform();
        }
    } else {
        screen = ui ? ui->GetScreen<ScreenInGame>() : nullptr;
        if (!screen) screen = FindObjectOfType<ScreenInGame>(true);
        if (ScreenInGame* s = screen.Get()) {
            if (s->tfMinPos) mn = &s->tfMinPos->transform();
            if (s->tfMaxPos) mx = &s->tfMaxPos->transform();
        }
    }
    if (CharacterController* c = character.Get()) c->SetMinMaxPos(mn, mx);
}

void GameManager::ChangeSizeCharacterInStartGame() {
    CharacterController* c = character.Get();
    if (!c) return;
    Transform& t = c->transform();
    // A tween still running on the character would overwrite the scale and position set below.
    DOKill(t);
    const bool random = UserData::IsMixRandomMode;
    const float s = random ? 0.5f : 0.7f;
    t.SetLocalScale({s, s, s});
    t.SetLocalPosition(random ? Vec3{0, -1.1f, 0} : Vec3{0, -0.3f, 0});
}

void GameManager::PlaceCharacter(Vec3 pos, float scale, std::function<void()> onCompleted) {
    CharacterController* c = character.Get();
    if (!c) return;  // nothing moves, and nothing completes
    Transform& t = c->transform();
    // Move and scale both take 0.5 s, so the completion callback hangs on the scale tween alone.
    DOLocalMove(t, pos, 0.5f);
    DOScale(t, scale, 0.5f).SetEase(Ease::Linear).OnComplete([cb = std::move(onCompleted)] {
        if (cb) cb();
    });
}

void GameManager::ChangeCharacterPostion(std::function<void()> onCompleted) {
    if (UserData::IsMixRandomMode) PlaceCharacter({0, -0.2f, 0}, 0.4f, std::move(onCompleted));
    else PlaceCharacter({0, 1.2f, 0}, 0.45f, std::move(onCompleted));
}

void GameManager::ChangeCharacterPostionDance(std::function<void()> onCompleted) {
    PlaceCharacter({0, 1.7f, 0}, 0.4f, std::move(onCompleted));
}

void GameManager::GenItem(::step s, int index) {
    if (CharacterController* c = character.Get()) c->GenItem(s, index);
}

void GameManager::DoneStep(::step s) {
    if (CharacterController* c = character.Get()) c->DoneStep(s);
}

void GameManager::OnWin() {
    // A second press of done (or any repeat) must not store the monster twice.
    if (_winTaken) {
        Log::Info("The win of this game is already taken");
        return;
    }
    // Set before the result is prepared, so a second call during that wait already stops at the
    // check above.
    _winTaken = true;
    _firstDelayTween.Kill();
    if (AdsManager* ads = AdsManager::instance()) ads->HideMrecCollap(true, true);
    // Drawn once and kept, because the result background and the end-of-game dance both use this
    // number.
    _ranBG = UserData::GetRandomBG();
    // WinDelayed saves this copy, so the monster is still there if PlayAgain destroys the
    // character before the result shows.
    CharacterData_ = character ? character->GetData() : ::CharacterData{};
    CharacterData_.GetRarity();  // the stored record carries its part rarities
    UIManager* ui = Find<UIManager>();
    ScreenComplete* result = ui ? ui->GetScreen<ScreenComplete>() : nullptr;
    // The callback may run after this manager is gone, hence the weak handle. The game number is
    // captured by value and compared with the current one only to log a late win; the win is
    // stored either way.
    Ref<GameManager> self(this);
    const int game = _game;
    auto delayed = [self, game] {
        if (GameManager* gm = self.Get()) {
            if (gm->_game != game) {
                Log::Info("A new game began before the result showed; the won monster is still stored");
            }
            gm->WinDelayed();
        }
    };
    if (result) {
        result->PlayOnPrepareConplete(delayed);
    } else {
        Log::Warning("No ScreenComplete in this scene: the monster is stored without a result screen");
        delayed();
    }
}

// Centres the character, starts the result screen, hides the build screen, then stores the card.
// Storing does not depend on a screen or character being found; only a missing user record
// prevents it.
void GameManager::WinDelayed() {
    if (CharacterController* c = character.Get()) {
        DOKill(c->transform());
        c->transform().SetPosition({0, 0, 0});
    }
    UIManager* ui = Find<UIManager>();
    if (ScreenComplete* result = ui ? ui->GetScreen<ScreenComplete>() : nullptr) {
        result->SetBG(_ranBG);
        result->StartShow();
        result->ForceOnShow();
    }
    if (UserData::IsMixRandomMode) {
        if (ScreenBase* s = ui ? ui->GetScreenByName(kRandomScreen) : nullptr) s->OnHide();
    } else if (ui) {
        ui->HideScreen<ScreenInGame>();
    } else if (ScreenInGame* s = screen.Get()) {
        s->OnHide();
    }
    DataUser* user = FindUser();
    if (!user) {
        Log::Error("No user record: the finished monster could not be stored");
    } else {
        CharacterSaveData save;
        save.characterState = CharacterState::card;
        // A separate copy on the heap, so a later win can overwrite CharacterData_ without
        // changing the saved card.
        save.characterData = std::make_shared<::CharacterData>(CharacterData_);
        save.money = MonsterMoney::Of(CharacterData_, Find<DataManager>());
        user->AddCharacterSaveData(save);
        ++_winsStored;
        Log::Info(fmt::format("Monster stored as card {} of the collection: {}", user->GetCharacterSaveData().size(),
                              Describe(CharacterData_)));
    }
    UserData::SetCanShowDailyReward(true);
}

void GameManager::OnLoss() {
    UIManager* ui = Find<UIManager>();
    if (PopupBase* p = ui ? ui->GetPopupByName("PopupLose") : nullptr) p->OnShow();
    else homeui::PopupMissing("PopupLose");
}

void GameManager::PlayAgain() {
    if (CharacterController* old = character.Get()) {
        old->gameObject()->SetActive(false);  // gone from this frame's picture already
        Destroy(old->gameObject());
    }
    character = nullptr;
    _winTaken = false;
    // Raised as _winTaken is cleared: the new game can be won, and a pending callback of the old
    // one is recognised as late.
    ++_game;
    CreateCharacter();
    ChangeSizeCharacterInStartGame();
    if (CharacterController* c = character.Get()) c->Init();
    if (UIManager* ui = Find<UIManager>()) {
        ui->ResetAllScreen();
        if (UserData::IsMixRandomMode) {
            if (ScreenBase* s = ui->GetScreenByName(kRandomScreen)) s->OnShow();
        } else {
            ui->ShowScreen<ScreenInGame>();
        }
    }
    StartBottomAd(false);
    // A replay within the one-second wait would otherwise leave two of these coroutines running.
    StopCoroutine(_screenRoutine);
    _screenRoutine = StartCoroutine(TakeScreenAfterStart());
}

// objVisual is switched off on both paths, so a reactivated character comes back with that object
// hidden and its sound stopped.
void GameManager::SetActiveCharacter(bool isActive) {
    CharacterController* c = character.Get();
    if (!c) return;
    c->gameObject()->SetActive(isActive);
    if (c->objVisual) c->objVisual->SetActive(false);
    if (isActive) c->StopSoundCharacter();
}

void GameManager::LoadLevel(int level) {
    if (LevelController* lc = levelController.Get()) lc->OnLevelLoad(level);
}

void GameManager::LoadCurrentLevel() {
    DataManager* dm = Find<DataManager>();
    DataLevel* dl = dm ? dm->GetData<DataLevel>() : nullptr;
    // Level 1 is loaded when the level data cannot be found.
    if (LevelController* lc = levelController.Get()) lc->OnLevelLoad(dl ? dl->CurrentLevelId() : 1);
    if (Player* p = player.Get()) p->OnLoadLevel();
}

void GameManager::StartLevel() {
    if (Player* p = player.Get()) p->StartLevel();
}
