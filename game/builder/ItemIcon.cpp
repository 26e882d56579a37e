/*
 * A picker button that shows one catalogue entry with its lock and unlock method. Init fills it
 * and subscribes it to the event it is given. A tap or a successful unlock posts that event with
 * the button as argument, and OnSelect in each listening button compares the argument with itself,
 * so the new choice lights up and the old one goes dark. The chosen button then hands its index to
 * the running build game. Taps on a locked item go to OnButtonLockClick instead.
 */
#include "game/builder/ItemIcon.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsManager.h"
#include "game/builder/IBuildGame.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/Plug.h"
#include "game/core/UIManager.h"
#include "game/data/PartData.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"

using namespace engine;

namespace {
// Bodies and dances are skeleton skins and sound loops, not pictures, so an
// entry of theirs without an item picture is still a real choice.
bool HasPicture(const BaseCharacterContent& c, ::step s) {
    return !c.spriteItem.empty() || s == ::step::body || s == ::step::dance;
}
// Drops the fraction within 0.0001 of a whole number: 100.00001 prints as 100, while 2.5 stays
// 2.5.
std::string PlainNumber(float v) {
    if (std::fabs(v - std::round(v)) < 1e-4f) return fmt::format("{}", static_cast<long long>(std::lround(v)));
    return fmt::format("{}", v);
}
}  // namespace

Transform* ItemIcon::Child() const { return tfChild ? &tfChild->transform() : nullptr; }

// Without a user record the item counts as locked.
bool ItemIcon::IsLocked() const {
    DataUser* u = FindUser();
    return !(u && u->IsUnlockItem(step, index));
}

// The build game gets kNone for an entry without a picture, while unlocking still uses the real
// index.
int ItemIcon::ChoiceIndex() const { return hasSprite ? index : PartData::kNone; }

// Init can run again on the same button: the same event keeps its listener and a different one
// replaces it, so a post reaches the button once.
void ItemIcon::Listen(EventID ev) {
    if (listening_ == ev && callback_) return;
    EventDispatcher* bus = EventDispatcher::Instance();
    if (!bus) return;
    if (callback_ && listening_ != EventID::None) bus->RemoveListener(listening_, callback_);
    // The bus may outlive this item within the scene: the callback holds a
    // weak handle, never a raw pointer.
    Ref<ItemIcon> self(this);
    callback_ = MakeEventCallback([self](const std::any& a) {
        ItemIcon* me = self.Get();
        if (!me) return;
        // The cast needs exactly the ItemIcon* that Post stores; an event without an argument
        // gives null here and so deselects the button.
        ItemIcon* const* picked = std::any_cast<ItemIcon*>(&a);
        me->OnSelect(picked ? *picked : nullptr);
    });
    bus->RegisterListener(ev, callback_);
    listening_ = ev;
}

void ItemIcon::Post(EventID ev, ItemIcon* arg) {
    if (EventDispatcher* bus = EventDispatcher::Instance()) {
        if (arg) bus->PostEvent(ev, std::any(arg));
        else bus->PostEvent(ev);
    }
}

void ItemIcon::OnDestroy() {
    if (callback_ && EventDispatcher::HasInstance())
        if (EventDispatcher* bus = EventDispatcher::Instance()) bus->RemoveListener(listening_, callback_);
    // The tween callbacks hold a raw Transform pointer, so the tweens have to end before the child
    // goes.
    if (Transform* t = Child()) DOKill(*t);
}

void ItemIcon::Init(const BaseCharacterContent* entry, ::step s, int idx, EventID ev) {
    hasContent = entry != nullptr;
    content = entry ? *entry : BaseCharacterContent{};
    step = s;
    index = idx;
    eventID = ev;
    hasSprite = hasContent && HasPicture(content, s);
    Listen(ev);

    if (Image* img = imgIcon.Get()) {
        // The picker shows the entry's icon; the empty choice its own mark.
        std::string pic = content.spriteIcon.name;
        if (hasSprite && pic.empty()) pic = content.spriteItem.name;
        if (!hasSprite && pic.empty()) pic = spriteDefaultEmpty;
        if (!pic.empty()) img->SetSprite(pic);
    }
    if (goBGEmpty) goBGEmpty->SetActive(!hasSprite);
    if (Transform* t = Child()) {
        // The kill comes before the zero scale: the OnKill callback of a running tween sets the
        // scale to 1 and would undo it the other way round.
        DOKill(*t);
        t->SetLocalScale({0, 0, 0});
    }
    InitUnlockMethod();
    const bool locked = IsLocked();
    if (goLock) goLock->SetActive(locked);

    if (UserData::IsMixRandomMode) {
        // Only the current mode's screen is kept; the other reference is null, so the later calls
        // that test it are skipped.
        screenMixMonster = nullptr;
        if (UIManager* ui = Find<UIManager>()) screenMixMosnterRandom = ui->GetScreenByName("ScreenInGameRandomMode");
    } else {
        screenMixMosnterRandom = nullptr;
        if (UIManager* ui = Find<UIManager>()) screenMixMonster = ui->GetScreen<ScreenInGame>();
        if (!screenMixMonster) screenMixMonster = FindObjectOfType<ScreenInGame>(true);
    }
    if (fxunlock) fxunlock->gameObject()->SetActive(false);
    if (normalBg) normalBg->SetActive(true);
    if (tmpCoin) tmpCoin->SetText(PlainNumber(content.coin));
    // A locked reward entry is hidden altogether, while other locked entries stay visible under
    // their lock.
    gameObject()->SetActive(!locked || content.method != UnlockMethod::Reward);
}

// Hides all three badges first, so a reused button does not keep the badge of its former entry.
void ItemIcon::InitUnlockMethod() {
    if (goAds) goAds->SetActive(false);
    if (goCoin) goCoin->SetActive(false);
    if (goBattle) goBattle->SetActive(false);
    switch (content.method) {
        case UnlockMethod::Ads: if (goAds) goAds->SetActive(true); break;
        case UnlockMethod::Coin: if (goCoin) goCoin->SetActive(true); break;
        case UnlockMethod::Battle: if (goBattle) goBattle->SetActive(true); break;
        case UnlockMethod::Reward: break;
    }
}

void ItemIcon::ResetData() {
    if (normalBg) normalBg->SetActive(true);
    if (goSelect) goSelect->SetActive(false);
    isSelected = false;
}

void ItemIcon::Show(bool isActive, int listIndex) {
    Transform* t = Child();
    if (!isActive) {
        if (t) {
            DOKill(*t);
            t->SetLocalScale({0, 0, 0});
        }
        gameObject()->SetActive(false);
        return;
    }
    // Tested again because a reward entry may have been unlocked since Init; one that is still
    // locked is left as it is.
    const bool visible = !hasContent || content.method != UnlockMethod::Reward || !IsLocked();
    if (!visible) return;
    gameObject()->SetActive(true);
    if (!t) return;
    DOKill(*t);
    t->SetLocalScale({0, 0, 0});
    // Buttons open one after another: with time at 0.05, the one at listIndex 4 waits 0.2 s. The
    // OnKill callback leaves the button at full size if the tween is cut short.
    Tween tw = DOScale(*t, 1.0f, 0.5f).SetDelay(time * listIndex).SetUpdate(true).OnKill([t] {
        t->SetLocalScale({1, 1, 1});
    });
    if (curve) tw.SetEase(curve);
}

void ItemIcon::OnButtonSelectClick() {
    // The lock overlay normally catches the tap; a locked item never selects.
    if (IsLocked()) {
        OnButtonLockClick();
        return;
    }
    // The post also reaches the button chosen before, which is how that one is dropped; a repeated
    // tap posts nothing.
    if (!isSelected) Post(eventID, this);
}

void ItemIcon::ScaleChildTo(float s, float duration) {
    Transform* t = Child();
    if (!t) return;
    DOKill(*t);
    DOScale(*t, s, duration).OnKill([t] { t->SetLocalScale({1, 1, 1}); });
}

void ItemIcon::OnSelect(ItemIcon* itemIcon) {
    const bool selected = itemIcon == this;
    // With A selected and B picked, only A and B get past this check; the other buttons do not
    // change state.
    if (selected == isSelected) return;
    if (UserData::IsFirstOpenMixMonster()) UserData::SetIsFirstOpenMixMonster(false);  // the first pick is ad-free
    else homeui::ShowInterstitial("click_item_mix_monster");
    isSelected = selected;
    if (selected) {
        if (normalBg) normalBg->SetActive(false);
        if (step != ::step::dance) homeui::PlaySoundRandom(AudioType::SelectItem);
        if (Transform* t = Child()) {
            DOKill(*t);
            // Two yoyo loops grow the child to 1.2 and bring it back, 0.15 s each way.
            DOScale(*t, 1.2f, 0.15f).SetLoops(2, LoopType::Yoyo).OnKill([t] { t->SetLocalScale({1, 1, 1}); });
        }
        if (IBuildGame* game = Plug<IBuildGame>::Get()) game->GenItem(step, ChoiceIndex());
    } else {
        if (normalBg) normalBg->SetActive(true);
        ScaleChildTo(1, 0.15f);
    }
    if (goSelect) goSelect->SetActive(selected);
    if (UserData::IsMixRandomMode) {
        // Only the dance is picked by hand here: its pick shows the done button.
        if (auto* s = dynamic_cast<ScreenInGame*>(screenMixMosnterRandom.Get())) s->ShowButtonNext(true);
        return;
    }
    if (ScreenInGame* s = screenMixMonster.Get()) {
        s->ShowButtonNext(true);
        if (step == ::step::head) s->TurnOffPointerInStepHead();
    }
}

void ItemIcon::OnButtonLockClick() {
    switch (content.method) {
        case UnlockMethod::Coin: {
            DataUser* user = FindUser();
            if (!user) {
                Log::Error("Coin unlock without a user record");
                return;
            }
            bool paid = false;
            // The flag is a local captured by reference and read right after the call, so this
            // relies on UnlockItem running the callback before it returns.
            user->UnlockItem(step, index, content.coin, [&paid](bool ok) { paid = ok; });
            if (!paid) {
                if (ScreenInGame* s = screenMixMonster.Get()) s->ShowNotification();
                return;
            }
            homeui::PlaySound(AudioType::CashOut);
            if (fxunlock) fxunlock->Play();
            if (goLock) goLock->SetActive(false);
            // The banner counts down and takes the price off the balance; with
            // no banner the price is still paid.
            BannerCoin* banner = nullptr;
            if (ScreenInGame* s = screenMixMonster.Get()) banner = s->GetBannerCoin();
            if (banner) banner->UpdateCoin(-content.coin);
            else user->UpdateCoin(-content.coin);
            // Selects the bought item without a second tap.
            Post(eventID, this);
            Post(EventID::UnlockItemByCoin, nullptr);
            break;
        }
        case UnlockMethod::Ads: {
            AdsManager* ads = AdsManager::instance();
            if (!ads) {
                Log::Warning("No ad manager: the rewarded unlock is not offered");
                return;
            }
            // The reward callback can run after this button is destroyed, so it goes through the
            // weak handle and stops if that is empty.
            Ref<ItemIcon> self(this);
            ads->ShowRewardVideo([self] {
                ItemIcon* me = self.Get();
                if (!me) return;
                if (me->fxunlock) me->fxunlock->Play();
                homeui::PlaySoundRandom(AudioType::UnlockItem);
                if (me->goLock) me->goLock->SetActive(false);
                if (DataUser* u = FindUser()) u->UnlockItem(me->step, me->index);
                me->Post(me->eventID, me);
                me->Post(EventID::UnlockItemByAds, nullptr);
            }, "unlock_item");
            break;
        }
        case UnlockMethod::Battle:
            // A battle entry is not unlocked here; outside random mode the tap brings up a notice.
            if (!UserData::IsMixRandomMode)
                if (ScreenInGame* s = screenMixMonster.Get()) s->ShowNotificationBattle();
            break;
        case UnlockMethod::Reward:
            break;
    }
}
