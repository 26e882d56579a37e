/*
 * Runs the making of two monsters, one per slot, up to their storing in the user's collection.
 * OnInit puts a monster in a slot and makes it current; the item, step and movement calls then act
 * on that current one. OnMakeCompletedMonster closes the run once and passes FinishRun to the
 * result screen, or calls it directly when there is none. FinishRun settles the prices before
 * showing the result and storing both monsters, so the shown and stored worth agree.
 */
#include "game/battle/MonsterBattleGameManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/battle/ScreenComplete_MonsterBattleMode.h"
#include "game/battle/ScreenInGame_MonsterBattleMode.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/UIManager.h"
#include "game/data/CharacterSaveData.h"
#include "game/data/UserData.h"
#include "game/services/RateUs.h"

using namespace engine;

// Stops the tweens on both monsters' transforms, such as those ChangeCharacterPostion starts, so
// none goes on after this manager.
void MonsterBattleGameManager::OnDestroy() {
    for (CharacterController* c : {charSlot1.Get(), charSlot2.Get()})
        if (c) DOKill(c->transform());
}

Object* MonsterBattleGameManager::GetSlotTF(int slotIndex) const {
    if (slotIndex == 1) return slot1.Get();
    if (slotIndex == 2) return slot2.Get();
    return nullptr;
}

// Slots are numbered 1 and 2, and other numbers are ignored. A filled slot is left as it is, so a
// repeated call makes no second monster.
void MonsterBattleGameManager::OnInit(int slotIndex) {
    if (slotIndex != 1 && slotIndex != 2) return;
    // A reference to the member itself, so the assignment at the end fills the right slot.
    Ref<CharacterController>& slotMonster = slotIndex == 1 ? charSlot1 : charSlot2;
    if (slotMonster) {
        Log::Warning(fmt::format("Slot {} has its monster already", slotIndex));
        return;
    }
    Object* slot = GetSlotTF(slotIndex);
    if (!slot || !Tfcharacter) {
        Log::Error(fmt::format("Slot {} cannot take a monster: no slot or no monster template", slotIndex));
        return;
    }
    Object* o = Instantiate(Tfcharacter, gameObject());
    CharacterController* c = o ? o->GetComponent<CharacterController>() : nullptr;
    if (!c) {
        Log::Error("The monster template carries no CharacterController");
        // The copy already exists at this point, so it is removed rather than left in the scene
        // without a controller.
        if (o) Destroy(o);
        return;
    }
    o->name = fmt::format("CharacterSlot{}", slotIndex);
    c->transform().SetPosition(slot->transform().position() + Vec3{0, -kBelowSlot, 0});
    c->transform().SetLocalEulerAngles({0, 0, 0});
    c->transform().SetLocalScale({kBuildScale, kBuildScale, 1});
    c->ResetCharacter();
    c->Init();
    // From here on the newest monster receives the items and steps; the one in the other slot
    // keeps its place but is no longer reached by them.
    currentCharacter = c;
    slotMonster = c;
    StartCoroutine(TakeScreenAfterOpen(c));
}

// The monster is held as a Ref because it can be destroyed during the one-second wait; it is
// looked up again before its limits are set.
Routine MonsterBattleGameManager::TakeScreenAfterOpen(Ref<CharacterController> monster) {
    co_await Wait::Seconds(1);
    UIManager* ui = Find<UIManager>();
    screen = ui ? ui->GetScreen<ScreenInGame_MonsterBattleMode>() : nullptr;
    if (!screen) screen = FindObjectOfType<ScreenInGame_MonsterBattleMode>(true);
    ScreenInGame_MonsterBattleMode* s = screen.Get();
    if (CharacterController* c = monster.Get(); c && s) {
        // A missing marker is passed on as a null limit, and the other one still goes through.
        Transform* mn = s->tfMinPos ? &s->tfMinPos->transform() : nullptr;
        Transform* mx = s->tfMaxPos ? &s->tfMaxPos->transform() : nullptr;
        c->SetMinMaxPos(mn, mx);
    }
}

void MonsterBattleGameManager::SetActiveCharacter(bool isActive) {
    for (CharacterController* c : {charSlot1.Get(), charSlot2.Get()})
        if (c) c->gameObject()->SetActive(isActive);
    (void)UserData::GetRandomBG();  // keeps the shared backdrop bag turning as the other builds do
}

// The move is relative and the scale absolute: a second call lifts the monster another 1.2 but
// leaves it at 0.45. The callback hangs on the scale tween, which lasts the same half second as
// the move. With no current monster nothing runs, the callback included.
void MonsterBattleGameManager::ChangeCharacterPostion(std::function<void()> onCompleted) {
    CharacterController* c = currentCharacter.Get();
    if (!c) return;
    Transform& t = c->transform();
    DOMove(t, t.position() + Vec3{0, 1.2f, 0}, 0.5f);
    DOScale(t, 0.45f, 0.5f).SetEase(Ease::Linear).OnComplete([cb = std::move(onCompleted)] {
        if (cb) cb();
    });
}

void MonsterBattleGameManager::GenItem(::step s, int index) {
    if (CharacterController* c = currentCharacter.Get()) c->GenItem(s, index);
}

void MonsterBattleGameManager::DoneStep(::step s) {
    if (CharacterController* c = currentCharacter.Get()) c->DoneStep(s);
}

// "Rate" is set only once the popup has been shown, so a failed attempt leaves the request open
// for a later call.
void MonsterBattleGameManager::Rateus() {
    if (PlayerPrefs::GetInt("Rate", 0) != 0) return;
    UIManager* ui = Find<UIManager>();
    if (ui && ui->ShowPopup<RateUs>()) {
        PlayerPrefs::SetInt("Rate", 1);
        PlayerPrefs::Save();
    } else {
        homeui::PopupMissing("RateUs");
    }
}

void MonsterBattleGameManager::OnMakeCompletedMonster() {
    if (_completed) {
        Log::Info("The two monsters of this run are already taken");
        return;
    }
    // Set before the result screen is asked to prepare, so a second call meanwhile cannot store
    // the monsters twice.
    _completed = true;
    UIManager* ui = Find<UIManager>();
    ScreenComplete_MonsterBattleMode* result = ui ? ui->GetScreen<ScreenComplete_MonsterBattleMode>() : nullptr;
    // The callback may run after this manager is gone, so it holds a Ref and does nothing once
    // that is empty.
    Ref<MonsterBattleGameManager> self(this);
    auto finish = [self] {
        if (MonsterBattleGameManager* gm = self.Get()) gm->FinishRun();
    };
    if (result) {
        result->PlayOnPrepareConplete(finish);
    } else {
        Log::Warning("No ScreenComplete_MonsterBattleMode in this scene: the monsters are stored without a result");
        FinishRun();
    }
}

void MonsterBattleGameManager::FinishRun() {
    // A move still running would write its own position over the shift below, so it is stopped
    // first.
    if (CharacterController* c = currentCharacter.Get()) DOKill(c->transform());
    for (CharacterController* c : {charSlot1.Get(), charSlot2.Get()})
        if (c) c->transform().SetPosition(c->transform().position() + Vec3{0, -1, 0});
    UIManager* ui = Find<UIManager>();
    ScreenComplete_MonsterBattleMode* result = ui ? ui->GetScreen<ScreenComplete_MonsterBattleMode>() : nullptr;
    // The tags settle on these prices, and the monsters are stored worth them.
    int price1 = 0, price2 = 0;
    if (result) {
        // The prices must be drawn before they are read here and before the show starts.
        result->DrawPrices();
        price1 = result->priceSlot1;
        price2 = result->priceSlot2;
        result->StartShow();
        result->ForceOnShow();
    } else {
        price1 = ScreenComplete_MonsterBattleMode::DrawPrice();
        price2 = ScreenComplete_MonsterBattleMode::DrawPrice();
    }
    if (ui) ui->HideScreen<ScreenInGame_MonsterBattleMode>();
    else if (ScreenInGame_MonsterBattleMode* s = screen.Get()) s->OnHide();
    // Each slot is stored on its own: an empty slot 1 logs an error and slot 2 is still stored.
    Store(charSlot1.Get(), price1, 1);
    Store(charSlot2.Get(), price2, 2);
    UserData::SetCanShowDailyReward(true);
}

void MonsterBattleGameManager::Store(CharacterController* monster, int price, int slot) {
    if (!monster) {
        Log::Error(fmt::format("Slot {} has no monster to store", slot));
        return;
    }
    DataUser* user = FindUser();
    if (!user) {
        Log::Error("No user record: the monsters could not be stored");
        return;
    }
    CharacterSaveData save;
    save.characterState = CharacterState::card;
    // A separate copy of the monster's data, so the saved record does not depend on the scene
    // object.
    auto data = std::make_shared<::CharacterData>(monster->GetData());
    data->GetRarity();  // the stored record carries its part rarities
    save.characterData = data;
    save.money = ScreenComplete_MonsterBattleMode::MoneyOfPrice(price);
    user->AddCharacterSaveData(save);
    ++_stored;
    Log::Info(fmt::format("Slot {} monster stored as card {} of the collection, worth {}", slot,
                          user->GetCharacterSaveData().size(), ScreenComplete_MonsterBattleMode::PriceText(price)));
}
