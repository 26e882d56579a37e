#include "game/rewards/DayRewardElement.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/DateTime.h"
#include "game/core/Find.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "game/rewards/DailyRewardPanel.h"

void DayRewardElement::SetUp(int day) {
    const int c = UserData::CurrrentDayReward();
    const bool p = DailyRewardPanel::IsClaimPossible();
    if (auto* t = tmpDay.Get()) t->SetText("DAY " + std::to_string(day));
    if (day <= 7) {
        // The day that can be claimed now, or the one claimed less than 24 h ago.
        today_ = (day == c && p) || (c == day + 1 && !p);
        SetOnShinyEff(today_ && p);
        if (day <= 6)
            if (auto* f = imgBgFrame.Get()) f->SetSprite(today_ ? sprBgToday : sprBgNormal);
    }
    if (auto* o = objTick.Get()) o->SetActive(day < c);
}

void DayRewardElement::SetOnShinyEff(bool isOn) {
    engine::Component* a = shinyEff.Get();
    engine::Component* b = shinyEffTweener.Get();
    if (!a || !b) return;
    a->SetEnabled(isOn);
    b->SetEnabled(isOn);
}

void DayRewardElement::GetReward() {
    UserData::SetCurrrentDayReward(engine::SaturatingAdd(UserData::CurrrentDayReward(), 1));
    UserData::SetLastTimeGetReward(engine::DateTime::Now());
    if (DataUser* user = FindUser())
        for (size_t i = 0; i < typeReward.size() && i < idReward.size(); ++i) user->UnlockItem(typeReward[i], idReward[i]);
    // The calendar keys are plain keys: flush them with the unlocks, so a
    // claim is never half kept.
    engine::PlayerPrefs::Save();
}
