/*
 * Showing runs the base popup, then the banner, then the sheet, skipping a missing ads manager or
 * sheet.
 */
#include "game/services/RateUs.h"

#include "game/ads/AdsManager.h"
#include "game/core/Find.h"

void RateUs::OnShow() {
    PopupBase::OnShow();
    if (AdsManager* ads = Find<AdsManager>()) ads->HideBanner();
    if (auto* m = ratemanager.Get()) m->ShowPopup();
}
