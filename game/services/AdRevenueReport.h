// Ad revenue as reported by the revenue callbacks themselves: one Firebase
// "ad_impression" and one attribution revenue record per paid impression.
#pragma once

#include <cstdint>
#include <string>

#include "platform/MaxSdk.h"

struct AdRevenueReport {
    // A paid impression of the mediation SDK (interstitial, rewarded, banner, MREC).
    static void Max(const platform::max::AdInfo& info);
    // A paid app-open impression: `valueMicros` is the paid value's integer amount.
    static void AppOpen(int64_t valueMicros, const std::string& adUnit);
};
