// The native ad widget that the daily reward, the mode unlock panel and the
// battle message panel carry in their native slot: a card with the
// advertiser's icon, headline, an AD badge with the advertiser's name, the
// call-to-action button and the ad-choices mark, and a "Sponsored" stand-in
// shown until an ad is laid out.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class NativeAdsLoadOnce;

namespace content {

// Fills the slot (a 900 x 200 object, inactive while its panel is hidden)
// and gives it the loader; `host` is the panel's canvas group.
NativeAdsLoadOnce* BuildNativeAdSlot(engine::Object* slot, engine::CanvasGroup* host);

}  // namespace content
