/*
 * Fills the reward track from the saved win count and hands out the special reward at its end.
 * Show sets the bar, frames, elements and the special reward's objects in one pass and caches the
 * claim in IsClaim; Update reads that cache, the scroll position and the running scroll tween to
 * decide whether the shortcut button is on view. ClaimSpecial writes the saved flag and refreshes
 * the cache itself, without another Show.
 */
#include "game/battle/RewardBattlePanel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/AudioType.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"

namespace {
void Set(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// Win n reads entry n - 1, since the table starts at one win: 1 gives 0.045, 15 gives 0.95, and 16
// or more fills the bar. Zero or a negative count stays at 0 and never reaches the index.
float RewardBattlePanel::BarFor(int wins) {
    if (wins <= 0) return 0;
    if (wins > static_cast<int>(percentSliders.size())) return 1;
    return percentSliders[static_cast<size_t>(wins - 1)];
}

void RewardBattlePanel::Start() {
    engine::Ref<RewardBattlePanel> self = this;
    if (Pylo::Runtime::PyloButton* b = btnBack.Get())
        b->onClick.AddListener([self] {
            if (RewardBattlePanel* me = self.Get()) me->OnBack();
        });
    if (Pylo::Runtime::PyloButton* b = btnClaimSpecial.Get())
        b->onClick.AddListener([self] {
            if (RewardBattlePanel* me = self.Get()) me->ClaimSpecial();
        });
    if (Pylo::Runtime::PyloButton* b = btnClaimSpecialSmall.Get())
        b->onClick.AddListener([self] {
            if (RewardBattlePanel* me = self.Get()) me->ScrollToSpecial();
        });
}

void RewardBattlePanel::Show() {
    PyloPanel::Show();
    if (BannerCoin* b = bannerCoin.Get()) b->ForceUpdate();
    const int w = UserData::CountWinBattle();
    for (size_t i = 0; i < imgFrameLevels.size(); ++i)
        if (engine::Image* f = imgFrameLevels[i].Get())
            f->SetSprite(w >= static_cast<int>(i) ? sprFrameGolden : sprFrameSilver);
    for (size_t i = 0; i < tmpsLevel.size(); ++i)
        if (engine::Text* t = tmpsLevel[i].Get()) t->text = std::to_string(i + 1);
    // An element unlocks on reaching its level, not after it: with 5 wins, level 5 is open and
    // level 6 locked.
    for (auto& ref : rewardBattleElements)
        if (RewardBattleElement* e = ref.Get()) e->SetUp(w < e->level);
    if (engine::Slider* s = sliderProgress.Get()) {
        s->SetValue(BarFor(w));
        // An empty bar shows no sliver of fill at its start.
        if (engine::RectTransform* f = s->fillRect.Get()) f->gameObject()->SetActive(BarFor(w) > 0);
    }

    Pylo::Runtime::PyloButton* special = btnClaimSpecial.Get();
    if (w >= kSpecialLevel) {
        Set(objLockSpecial.Get(), false);
        IsClaim = UserData::IsClaimBattleReward(kSpecialLevel, 0);
        Set(objTichSpecial.Get(), IsClaim);
        if (special) special->gameObject()->SetActive(!IsClaim);
        Set(objbuttonSpecial1.Get(), !IsClaim);
        if (!IsClaim) Set(objLockSpecial1.Get(), false);
    } else {
        Set(objLockSpecial.Get(), true);
        Set(objLockSpecial1.Get(), true);
        if (special) special->gameObject()->SetActive(false);
        Set(objTichSpecial.Get(), false);
        Set(objbuttonSpecial1.Get(), false);
        // Cleared so that Update goes on offering the shortcut while the reward is still locked.
        IsClaim = false;
    }
}

void RewardBattlePanel::Update() {
    Pylo::Runtime::PyloButton* small = btnClaimSpecialSmall.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!small || !scroll) return;
    // The shortcut has no use once the reward is claimed, the track is scrolling there, or the
    // view is within the last tenth.
    const bool want = !IsClaim && !scroll_.IsActive() && scroll->horizontalNormalizedPosition() < 0.9f;
    // Switched only on a change, as this runs every frame.
    if (small->gameObject()->activeSelf() != want) small->gameObject()->SetActive(want);
}

void RewardBattlePanel::ScrollToSpecial() {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    homeui::PlaySound(AudioType::CLICK);
    if (Pylo::Runtime::PyloButton* small = btnClaimSpecialSmall.Get()) small->gameObject()->SetActive(false);
    engine::Ref<engine::ScrollRect> target = scroll;
    // Leftover swipe speed would pull against the tween.
    scroll->StopMovement();
    // The handle is kept because Update holds the shortcut off while this tween is active.
    scroll_ = engine::Tweens::Virtual(scroll->horizontalNormalizedPosition(), 1.0f, 0.2f,
                                      [target](float v) {
                                          if (engine::ScrollRect* s = target.Get()) s->SetHorizontalNormalizedPosition(v);
                                      })
                  .SetTarget(this)
                  .SetLink(this);
}

void RewardBattlePanel::ClaimSpecial() {
    // Once, and only past the fifteenth win.
    if (IsClaim || UserData::IsClaimBattleReward(kSpecialLevel, 0) || UserData::CountWinBattle() < kSpecialLevel) return;
    // The claim does not wait for the ad: its callback is empty and the reward follows at once.
    homeui::ShowInterstitial("claim_battle", [] {});
    UserData::SetClaimBattleReward(kSpecialLevel, 0);
    if (DataUser* user = FindUser()) {
        user->UnlockItem(step::eyes, 39);
        user->UnlockItem(step::mouth, 25);
        user->UnlockItem(step::body, 25);
        user->UnlockItem(step::head, 26);
    }
    engine::PlayerPrefs::Save();
    if (Pylo::Runtime::PyloButton* b = btnClaimSpecial.Get()) b->gameObject()->SetActive(false);
    Set(objbuttonSpecial1.Get(), false);
    Set(objTichSpecial.Get(), true);
    // Update reads this and takes the shortcut away.
    IsClaim = true;
}

void RewardBattlePanel::OnBack() {
    homeui::PlaySound(AudioType::CLICK);
    homeui::ShowInterstitial("back_battle", [] {});
    SceneFlow::LoadNow("Mixbeat");
}

void RewardBattlePanel::OnDestroy() {
    PyloPanel::OnDestroy();
    engine::Tweens::KillTweensOf(this);
}
