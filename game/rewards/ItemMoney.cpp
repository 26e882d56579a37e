/*
 * Turns trigger contacts into an event and a label scale: 1.35 on entry, after the zone's value is
 * posted, and 1.0 on exit.
 */
#include "game/rewards/ItemMoney.h"

#include "engine/ui/TweenShortcuts.h"
#include "game/core/EventDispatcher.h"

void ItemMoney::Start() {
    if (auto* g = goFade.Get()) g->SetActive(false);
}

void ItemMoney::ScaleLabel(float to) {
    engine::Object* label = tfTmpxValue.Get();
    if (!label) return;
    // Stops the running scale, so a quick enter and exit do not pull the label two ways.
    engine::DOKill(label->transform());
    engine::DOScale(label->transform(), to, 0.35f);
}

void ItemMoney::OnTriggerEnter2D(engine::Collider2D* other) {
    EventDispatcher::Instance()->PostEvent(EventID::ChangeRewardValue, xValue);
    ScaleLabel(1.35f);
}

void ItemMoney::OnTriggerExit2D(engine::Collider2D* other) { ScaleLabel(1.0f); }

void ItemMoney::OnDestroy() {
    if (engine::Object* label = tfTmpxValue.Get()) engine::DOKill(label->transform());
}
