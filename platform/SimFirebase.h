// Firebase simulated: the dependency check (settable to fail), Remote Config
// whose fetch returns the --config file's values (no file, or no network: the
// fetch fails), and Analytics writing to the analytics log.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/AnalyticsLog.h"
#include "platform/Firebase.h"
#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"
#include "platform/ServiceSettings.h"

namespace platform {

class SimFirebaseApp final : public firebase::FirebaseApp {
public:
    SimFirebaseApp(const SimulationSettings& sim, ServiceLoop& loop);
    void CheckAndFixDependenciesAsync(std::function<void(firebase::DependencyStatus)> onMain) override;
    void DefaultInstance() override { created_ = true; }
    bool created() const { return created_; }

private:
    const SimulationSettings& sim_;
    ServiceLoop& loop_;
    int checks_ = 0;
    bool created_ = false;
};

class SimRemoteConfig final : public firebase::RemoteConfig {
public:
    // `configPath` empty: no values to fetch.
    SimRemoteConfig(ServiceLoop& loop, Reachability& net, std::string configPath);
    void SetDefaultsAsync(const std::map<std::string, firebase::DefaultValue>& defaults) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(firebase::TaskStatus)> onMain) override;
    firebase::ConfigInfo Info() const override;
    void ActivateAsync(std::function<void(firebase::TaskStatus, bool)> onMain) override;
    firebase::ConfigValue GetValue(const std::string& key) const override;
    int fetches() const { return fetches_; }
    // Why the values file at `path` cannot serve (missing, unreadable, not a
    // JSON object, nested too deep); empty when it can.
    static std::string CheckConfigFile(const std::string& path);

private:
    ServiceLoop& loop_;
    Reachability& net_;
    std::string path_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool hasFetched_ = false;
    firebase::ConfigInfo info_;
    int fetches_ = 0;
};

class SimAnalytics final : public firebase::Analytics {
public:
    explicit SimAnalytics(AnalyticsLog& log) : log_(log) {}
    void LogEvent(const std::string& name, const std::vector<firebase::Parameter>& params) override;

private:
    AnalyticsLog& log_;
};

}  // namespace platform
