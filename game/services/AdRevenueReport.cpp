/*
 * Turns a paid ad impression into two reports: a Firebase ad_impression event, then an AppsFlyer
 * revenue record. Both entry points fetch the platform first and do nothing without one. The two
 * sends share one try block, so an exception in the Firebase call also skips the AppsFlyer record;
 * it is logged and does not reach the ad callback.
 */
#include "game/services/AdRevenueReport.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/services/ServiceBinding.h"

// The network name, ad unit, format and revenue are read from `info` for both reports, so the two
// describe the same impression.
void AdRevenueReport::Max(const platform::max::AdInfo& info) {
    try {
        platform::Platform* p = services::Phone();
        if (!p) return;
        p->firebaseAnalytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                          {"ad_source", info.networkName},
                                                          {"ad_unit_name", info.adUnitIdentifier},
                                                          {"ad_format", info.adFormat},
                                                          {"value", info.revenue},
                                                          {"currency", "USD"}});
        platform::AFAdRevenueData data;
        data.monetizationNetwork = info.networkName;
        data.mediationNetwork = platform::MediationNetwork::ApplovinMax;
        data.currencyIso4217Code = "USD";
        data.eventRevenue = info.revenue;
        // The country comes from the mediation SDK's configuration rather than from the
        // impression, so it is read at the time of the report.
        p->appsFlyer().LogAdRevenue(data, {{"country", p->max().GetSdkConfiguration().countryCode},
                                           {"ad_unit", info.adUnitIdentifier},
                                           {"ad_type", info.adFormat},
                                           {"placement", info.placement}});
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// Takes an integer amount, unlike Max, whose revenue is passed on as it arrives. The converted
// value `v` goes into both reports, which keeps their amounts equal.
void AdRevenueReport::AppOpen(int64_t valueMicros, const std::string& adUnit) {
    try {
        platform::Platform* p = services::Phone();
        if (!p) return;
        // Divided as a real number: a whole-number division would report
        // nearly every impression as worth nothing.
        const double v = static_cast<double>(valueMicros) / 10000000.0;
        // The ad unit is left out of this event and travels with the AppsFlyer record alone.
        p->firebaseAnalytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                          {"ad_format", "AOA"},
                                                          {"value", v},
                                                          {"currency", "USD"}});
        platform::AFAdRevenueData data;
        data.monetizationNetwork = "Admob";
        data.mediationNetwork = platform::MediationNetwork::GoogleAdMob;
        data.currencyIso4217Code = "USD";
        data.eventRevenue = v;
        p->appsFlyer().LogAdRevenue(data, {{"ad_unit", adUnit}, {"ad_type", "AOA"}});
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}
