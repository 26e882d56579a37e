#include "game/services/RateUs.h"

#include "game/ads/AdsManager.h"

void RateUs::OnShow() {
    PopupBase::OnShow();
    if (AdsManager* ads = AdsManager::instance()) ads->HideBanner();
    if (auto* m = ratemanager.Get()) m->ShowPopup();
}
