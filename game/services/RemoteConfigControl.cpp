#include "game/services/RemoteConfigControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ServiceBinding.h"

namespace {

using platform::firebase::DefaultValue;

// Every remote key with its field and the value taken when its cache key is
// missing. Booleans are cached as 1 and 0.
struct BoolKey {
    const char* key;
    bool RemoteConfigControl::*field;
    int cacheDefault;
    bool nonZeroIsTrue;  // the two switches read "not 0" rather than "is 1"
};
// Values below `least` make no sense and are refused; values above it are
// clamped to [least, most] (the sane range of an interval or a life time).
struct IntKey {
    const char* key;
    int RemoteConfigControl::*field;
    int cacheDefault;
    int least, most;
};
constexpr int kNoCap = std::numeric_limits<int>::max();
struct StringKey {
    const char* key;
    std::string RemoteConfigControl::*field;
};

const BoolKey kBools[] = {
    {"open_ad_on_off", &RemoteConfigControl::open_ad_on_off, 1, false},
    {"inter_ad_on_off", &RemoteConfigControl::inter_ad_on_off, 1, false},
    {"banner_ad_on_off", &RemoteConfigControl::banner_ad_on_off, 1, false},
    {"mrec_ad_on_off", &RemoteConfigControl::mrec_ad_on_off, 1, false},
    {"native_ad_on_off", &RemoteConfigControl::native_ad_on_off, 1, false},
    {"mrec_collap_ad_on_off", &RemoteConfigControl::mrec_collap_ad_on_off, 1, false},
    {"show_rate_off_country", &RemoteConfigControl::show_rate_off_country, 0, false},
    {"toast_on_off", &RemoteConfigControl::toast_on_off, 1, true},
    {"ads_on_off", &RemoteConfigControl::ads_on_off, 1, true},
};
const IntKey kInts[] = {
    // Seconds. An interval of an hour or a life time of two minutes is the
    // most any of them sensibly asks; an MREC interval or life time of 0
    // would flicker the ad, so those take at least a second.
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 10, 0, 120},
    {"inter_ad_capping_time", &RemoteConfigControl::inter_ad_capping_time, 12, 0, 3600},
    {"open_ad_capping_time", &RemoteConfigControl::open_ad_capping_time, 25, 0, 3600},
    {"mrec_ad_capping_time", &RemoteConfigControl::mrec_ad_capping_time, 90, 1, 3600},
    {"mrec_collap_life_time", &RemoteConfigControl::mrec_collap_life_time, 6, 1, 120},
    // Counts and switches: only refused when negative.
    {"level_show_rate", &RemoteConfigControl::level_show_rate, 5, 0, kNoCap},
    {"collap_on_off", &RemoteConfigControl::collap_on_off, 1, 0, kNoCap},
    {"reload_time", &RemoteConfigControl::reload_time, 15, 1, 3600},
};
const StringKey kStrings[] = {
    {"open_ad_id", &RemoteConfigControl::open_ad_id},
    {"native_ad_id", &RemoteConfigControl::native_ad_id},
    {"mrec_ad_id", &RemoteConfigControl::mrec_ad_id},
};

// The built-in id of a key (the service settings' value).
std::string BuiltInId(const char* key) {
    platform::Platform* p = services::Phone();
    if (!p) return "";
    const auto& s = p->settings();
    std::string k = key;
    if (k == "open_ad_id") return s.admobAppOpenId;
    if (k == "native_ad_id") return s.admobNativeId;
    return s.maxMrecId;
}

// An int key takes `value` truncated toward zero and clamped to its range.
// A value that is not a number, does not fit an int or is below the key's
// least value is refused: the field keeps its cached or built-in value.
void TakeInt(RemoteConfigControl& rc, const IntKey& k, double value, const std::string& text) {
    const double whole = std::isfinite(value) ? std::trunc(value) : 0;
    if (!std::isfinite(value) || whole < k.least || whole > static_cast<double>(std::numeric_limits<int>::max())) {
        engine::Log::Warning(fmt::format("Remote config {} = \"{}\" refused; keeping {}", k.key, text, rc.*k.field));
        return;
    }
    const int v = std::min(static_cast<int>(whole), k.most);
    if (v != whole) engine::Log::Warning(fmt::format("Remote config {} = \"{}\" clamped to {}", k.key, text, v));
    rc.*k.field = v;
}

// A number the way the service reads one, or NaN when the text is none.
double NumberOf(const std::string& text) {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' ? d : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void RemoteConfigControl::Awake() {
    MonoSingleton::Awake();  // the last one created is the instance
    engine::DontDestroyOnLoad(gameObject());
}

void RemoteConfigControl::Initiate() {
    if (idsSet_) return;
    idsSet_ = true;
    for (const StringKey& k : kStrings)
        if ((this->*k.field).empty()) this->*k.field = BuiltInId(k.key);
}

void RemoteConfigControl::LoadData() {
    for (const BoolKey& k : kBools) {
        const int v = engine::PlayerPrefs::GetInt(k.key, k.cacheDefault);
        this->*k.field = k.nonZeroIsTrue ? v != 0 : v == 1;
    }
    for (const IntKey& k : kInts) {
        // A cache written by an older build may hold what is refused now.
        const int cached = engine::PlayerPrefs::GetInt(k.key, k.cacheDefault);
        this->*k.field = k.cacheDefault;
        TakeInt(*this, k, cached, std::to_string(cached));
    }
    for (const StringKey& k : kStrings) this->*k.field = engine::PlayerPrefs::GetString(k.key, BuiltInId(k.key));
}

void RemoteConfigControl::SaveData() {
    for (const BoolKey& k : kBools) engine::PlayerPrefs::SetInt(k.key, this->*k.field ? 1 : 0);
    for (const IntKey& k : kInts) engine::PlayerPrefs::SetInt(k.key, this->*k.field);
    for (const StringKey& k : kStrings) engine::PlayerPrefs::SetString(k.key, this->*k.field);
}

void RemoteConfigControl::InitializeFirebase() {
    LoadData();
    std::map<std::string, DefaultValue> defaults;
    for (const BoolKey& k : kBools) defaults[k.key] = this->*k.field;
    for (const IntKey& k : kInts) defaults[k.key] = static_cast<int64_t>(this->*k.field);
    for (const StringKey& k : kStrings) defaults[k.key] = this->*k.field;
    if (platform::Platform* p = services::Phone()) p->remoteConfig().SetDefaultsAsync(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    platform::Platform* p = services::Phone();
    if (!p) return;
    p->remoteConfig().FetchAsync(0, services::Bound(this, &RemoteConfigControl::FetchComplete));
}

void RemoteConfigControl::FetchComplete(platform::firebase::TaskStatus task) {
    using namespace platform::firebase;
    if (task == TaskStatus::Canceled) engine::Log::Info("Fetch canceled.");
    else if (task == TaskStatus::Faulted) engine::Log::Info("Fetch encountered an error.");
    else engine::Log::Info("Fetch completed successfully!");

    platform::Platform* p = services::Phone();
    const ConfigInfo info = p ? p->remoteConfig().Info() : ConfigInfo{};
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + info.throttledEndTime);
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case LastFetchStatus::Success:
            // The fetched values are only served once activated, so they are
            // read in the activation's completion.
            engine::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {}).", info.fetchTime));
            p->remoteConfig().ActivateAsync(services::Bound(this, &RemoteConfigControl::ActivationComplete));
            return;  // OnFetchDone runs once the values are in the fields
    }
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::ActivationComplete(platform::firebase::TaskStatus, bool) {
    RefrectProperties();
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties() {
    platform::Platform* p = services::Phone();
    if (!p) return;
    auto& rc = p->remoteConfig();
    for (const BoolKey& k : kBools) this->*k.field = rc.GetValue(k.key).BooleanValue();
    for (const StringKey& k : kStrings) this->*k.field = rc.GetValue(k.key).StringValue();
    for (const IntKey& k : kInts) {
        const std::string text = rc.GetValue(k.key).StringValue();
        TakeInt(*this, k, NumberOf(text), text);
    }
    SaveData();
    isDataFetched = true;
}
