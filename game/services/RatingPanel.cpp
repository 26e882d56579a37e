/*
 * Show runs the base panel first, then hides the banner and starts the sheet if each exists; Hide
 * adds nothing to the base.
 */
#include "game/services/RatingPanel.h"

#include "game/ads/AdsManager.h"
#include "game/core/Find.h"

void RatingPanel::Show() {
    PyloPanel::Show();
    if (AdsManager* ads = Find<AdsManager>()) ads->HideBanner();
    if (auto* m = rateManager.Get()) m->ShowPopup();
}

void RatingPanel::Hide(bool isDestroy) { PyloPanel::Hide(isDestroy); }
