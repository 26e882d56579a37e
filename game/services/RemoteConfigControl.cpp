#include "game/services/RemoteConfigControl.h"

#include <map>
#include <vector>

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
struct IntKey {
    const char* key;
    int RemoteConfigControl::*field;
    int cacheDefault;
};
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
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 10},
    {"inter_ad_capping_time", &RemoteConfigControl::inter_ad_capping_time, 12},
    {"open_ad_capping_time", &RemoteConfigControl::open_ad_capping_time, 25},
    {"mrec_ad_capping_time", &RemoteConfigControl::mrec_ad_capping_time, 90},
    {"mrec_collap_life_time", &RemoteConfigControl::mrec_collap_life_time, 6},
    {"level_show_rate", &RemoteConfigControl::level_show_rate, 5},
    {"collap_on_off", &RemoteConfigControl::collap_on_off, 1},
    {"reload_time", &RemoteConfigControl::reload_time, 15},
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
    for (const IntKey& k : kInts) this->*k.field = engine::PlayerPrefs::GetInt(k.key, k.cacheDefault);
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
    for (const IntKey& k : kInts) this->*k.field = static_cast<int>(rc.GetValue(k.key).DoubleValue());
    SaveData();
    isDataFetched = true;
}
