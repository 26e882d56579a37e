/*
 * Start reads the area's price and subscribes the sign to two events, one switching its taps and
 * one rechecking its look. BeganTouch notes the time, and EndTouch decides whether the release was
 * a tap on this sign. The payment itself is left to MapController::UnlockMap, whose callback
 * retires the sign and informs the others.
 */
#include "game/home/ItemMap.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Find.h"
#include "game/core/UIManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/MapAsset.h"
#include "game/home/InputManager.h"
#include "game/home/MapController.h"
#include "game/home/PopupUnlockNewArea.h"
#include "game/home/ScreenMap.h"

void ItemMap::Start() {
    const DataManager* dm = Find<DataManager>();
    const MapAsset* maps = dm ? dm->GetAsset<MapAsset>() : nullptr;
    unlockCost = maps ? maps->GetCostMap(mapDir) : 0;
    if (auto* t = tmpCoin.Get()) t->SetText(fmt::format("{}", unlockCost));
    engine::Ref<ItemMap> self(this);
    // Both callbacks are kept in members because OnDestroy must hand the same ones to
    // RemoveListener.
    onActive_ = MakeEventCallback([self](const std::any& a) {
        if (ItemMap* s = self.Get()) s->SetActiveButton(a);
    });
    onCheck_ = MakeEventCallback([self](const std::any&) {
        if (ItemMap* s = self.Get()) s->CheckAvailableUnlockMap();
    });
    EventDispatcher::Instance()->RegisterListener(EventID::ActiveButtonUnlockMap, onActive_);
    EventDispatcher::Instance()->RegisterListener(EventID::CheckAvailableUnlockMap, onCheck_);
    // The map's first check may have gone out before this sign listened.
    CheckAvailableUnlockMap();
}

void ItemMap::OnDestroy() {
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance()->RemoveListener(EventID::ActiveButtonUnlockMap, onActive_);
    EventDispatcher::Instance()->RemoveListener(EventID::CheckAvailableUnlockMap, onCheck_);
}

void ItemMap::SetActiveButton(const std::any& isActive) {
    // The pointer form of any_cast gives null for a payload that is not a bool, so such an event
    // changes nothing.
    if (const bool* b = std::any_cast<bool>(&isActive)) isActice = *b;
}

void ItemMap::CheckAvailableUnlockMap() {
    const DataUser* u = FindUser();
    const bool canBuy = u && u->GetCoin() > unlockCost;
    if (auto* sr = srLock.Get()) sr->SetSprite(canBuy ? spriteUnlockLocation : spriteLockLocation);
}

void ItemMap::BeganTouch() { pressCount = engine::Time::realtimeSinceStartup(); }

void ItemMap::EndTouch() {
    if (!isActice || buying_) return;
    // A press at 10.0 released at 10.6 exceeds the 0.5 second limit and buys nothing.
    if (engine::Time::realtimeSinceStartup() - pressCount > kTapSeconds) return;
    InputManager* input = Find<InputManager>();
    // The sign must still be under the pointer, so sliding off it before release cancels the
    // purchase.
    bool under = false;
    if (input)
        for (engine::Collider2D* c : input->GetListItems())
            if (c && c->gameObject() == gameObject()) under = true;
    if (!under) return;
    MapController* mc = Find<MapController>();
    if (!mc) return;
    // UnlockMap runs the callback before it returns, and that posts events and opens a popup; the
    // flag stops a nested tap from buying again.
    buying_ = true;
    engine::Ref<ItemMap> self(this);
    mc->UnlockMap(static_cast<int>(mapDir), unlockCost, [self](bool ok) {
        if (ItemMap* s = self.Get()) s->UnlockMapCallback(ok);
    });
    // Looked up again because the callback may have led to this sign's removal.
    if (ItemMap* s = self.Get()) s->buying_ = false;
}

void ItemMap::UnlockMapCallback(bool isSuccess) {
    if (!isSuccess) return;
    if (auto* c = gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    // Reaches every listening sign, this one included, and stops their taps until the event is
    // posted with true.
    EventDispatcher::Instance()->PostEvent(EventID::ActiveButtonUnlockMap, false);
    if (ScreenMap* s = Find<ScreenMap>()) s->RefreshCoins();
    if (UIManager* ui = Find<UIManager>()) ui->ShowPopup<PopupUnlockNewArea>();
    // The purchase lowered the coins, so the signs must check again whether they still look
    // affordable.
    EventDispatcher::Instance()->PostEvent(EventID::CheckAvailableUnlockMap);
}
