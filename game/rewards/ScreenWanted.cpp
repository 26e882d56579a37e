/*
 * Picks a random name at the first show after a reset and keeps it until the next reset; the money
 * text comes from the caller.
 */
#include "game/rewards/ScreenWanted.h"

#include "game/data/GameRandom.h"

void ScreenWanted::OnShow() {
    ScreenBase::OnShow();
    if (isSet) return;
    isSet = true;
    if (tmpName && !names.empty()) tmpName->SetText(names[GameRandom::Index(static_cast<int>(names.size()))]);
}

void ScreenWanted::OnReset() {
    ScreenBase::OnReset();
    isSet = false;
}

void ScreenWanted::SetMoney(const std::string& money) {
    if (tmpMoney) tmpMoney->SetText(money);
}
