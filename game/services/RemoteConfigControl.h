// Ad switches, intervals and ad unit ids that can change without a new
// build. Fields start at their built-in values, take the values cached from
// the last successful fetch once the service is usable, and then the values
// of this start's fetch (cached again). Readers read the fields when they
// need them; the last component created is the instance.
#pragma once

#include <functional>
#include <string>

#include "game/core/MonoSingleton.h"
#include "platform/Firebase.h"

class RemoteConfigControl : public Pylo::Runtime::MonoSingleton<RemoteConfigControl> {
public:
    static RemoteConfigControl* instance() { return Current(); }

    bool open_ad_on_off = true;
    bool inter_ad_on_off = true;
    bool banner_ad_on_off = true;
    bool mrec_ad_on_off = true;
    bool native_ad_on_off = true;
    bool mrec_collap_ad_on_off = true;
    bool show_rate_off_country = false;
    std::string open_ad_id;    // built-in values from the service settings
    std::string native_ad_id;
    std::string mrec_ad_id;
    int time_load_startapp = 10;
    int inter_ad_capping_time = 25;
    int open_ad_capping_time = 25;
    int mrec_ad_capping_time = 90;
    int mrec_collap_life_time = 6;
    int level_show_rate = 5;
    int collap_on_off = 1;
    bool toast_on_off = false;
    int reload_time = 15;
    bool ads_on_off = false;

    std::function<void()> OnFetchDone;
    bool isDataFetched = false;
    bool isStart = true;
    bool isFirebaseInitialized = false;
    platform::firebase::DependencyStatus dependencyStatus = platform::firebase::DependencyStatus::UnavailableOther;

    void Awake() override;
    void Initiate() override;

    void InitializeFirebase();
    void LoadData();
    void SaveData();
    void FetchDataAsync();
    void FetchComplete(platform::firebase::TaskStatus task);
    void RefrectProperties();

private:
    void ActivationComplete(platform::firebase::TaskStatus task, bool activated);
    bool idsSet_ = false;
};
