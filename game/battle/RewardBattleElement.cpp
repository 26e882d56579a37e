#include "game/battle/RewardBattleElement.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/battle/OpenBoxPanel.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/AudioType.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/UserData.h"

using Pylo::Runtime::PyloPanel;

namespace {

// The part's picture for its box: the item picture, or the icon where a
// kind has no item picture of its own (bodies are drawn in pieces).
std::string PartPicture(int type, int id) {
    DataManager* dm = DataManager::Current();
    if (!dm || id < 0) return {};
    auto pick = [](const BaseCharacterContent& c) {
        return c.spriteItem.empty() ? c.spriteIcon.name : c.spriteItem.name;
    };
    const size_t at = static_cast<size_t>(id);
    switch (static_cast<step>(type)) {
        case step::head:
            if (HeadAsset* a = dm->GetAsset<HeadAsset>(); a && at < a->contents.size()) return pick(a->contents[at]);
            break;
        case step::body:
            if (BodyAsset* a = dm->GetAsset<BodyAsset>(); a && at < a->contents.size()) return pick(a->contents[at]);
            break;
        case step::eyes:
        case step::mouth:
        case step::acc:
            if (ItemAsset* a = dm->GetItemAsset(static_cast<step>(type)); a && at < a->contents.size())
                return pick(a->contents[at]);
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

void RewardBattleElement::Start() {
    engine::Ref<RewardBattleElement> self = this;
    if (Pylo::Runtime::PyloButton* b = btnClaim.Get())
        b->onClick.AddListener([self] {
            if (RewardBattleElement* me = self.Get()) me->OnClaim();
        });
}

bool RewardBattleElement::IsClaimed() const { return UserData::IsClaimBattleReward(level, isNeedAds ? 1 : 0); }

void RewardBattleElement::SetUp(bool isLock) {
    if (engine::Object* l = objLock.Get()) l->SetActive(isLock);
    const bool claimed = !isLock && IsClaimed();
    if (Pylo::Runtime::PyloButton* b = btnClaim.Get()) b->gameObject()->SetActive(!isLock && !claimed);
    if (engine::Object* t = objTick.Get()) t->SetActive(claimed);
}

void RewardBattleElement::OnClaim() {
    homeui::PlaySound(AudioType::CLICK);
    if (IsClaimed() || UserData::CountWinBattle() < level) return;
    engine::Ref<RewardBattleElement> self = this;
    if (isNeedAds) {
        // A tap while this element's reward is still on its way (the spot
        // the box is about to cover) asks for no second video.
        if (_videoOut && AdsManager::actionRewarded) return;
        _videoOut = true;
        // Paid only when the video is earned; closed early, it stays claimable.
        homeui::ShowRewardVideo("", [self] {
            if (RewardBattleElement* me = self.Get()) me->GetReward();
        });
        return;
    }
    homeui::ShowInterstitial("claim_battle", [] {});
    GetReward();
}

void RewardBattleElement::GetReward() {
    _videoOut = false;
    if (IsClaimed()) return;
    // The claim is marked before paying: the pay's save writes both at once,
    // and nothing can pay it a second time.
    UserData::SetClaimBattleReward(level, isNeedAds ? 1 : 0);
    RewardBattlePanel* panel = PyloPanel::GetPanel<RewardBattlePanel>();
    if (coin > 0) {
        if (BannerCoin* banner = panel ? panel->bannerCoin.Get() : nullptr) {
            banner->UpdateCoin(static_cast<float>(coin));
        } else if (DataUser* user = FindUser()) {
            user->UpdateCoin(static_cast<float>(coin));
        }
        if (CoinFly* fly = coinfly.Get()) fly->FlyCoins();
    } else {
        if (DataUser* user = FindUser()) user->UnlockItem(static_cast<step>(typeReward), id);
        else engine::Log::Error("Battle reward: no player record to unlock the part in");
        if (OpenBoxPanel* box = PyloPanel::GetPanel<OpenBoxPanel>()) {
            box->Show(sprBox, PartPicture(typeReward, id), typeReward, rarity);
            if (panel) panel->Hide();
        }
    }
    engine::PlayerPrefs::Save();
    SetUp(false);
}
