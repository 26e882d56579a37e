// Firebase as the game uses it: the dependency check, Remote Config and
// Analytics. Continuations are delivered on the main thread (during the
// platform pump), as the SDK's main-thread continuation would.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

enum class TaskStatus { RanToCompletion, Faulted, Canceled };

class FirebaseApp {
public:
    virtual ~FirebaseApp() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMain) = 0;
    // Touches the default app (creating it on first use).
    virtual void DefaultInstance() = 0;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::string throttledEndTime;
    std::string fetchTime;
};

// One value as the service holds it: text, converted on reading.
class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : text_(std::move(text)) {}
    // "1", "true", "t", "yes", "y", "on" (any case) read as true.
    bool BooleanValue() const;
    std::string StringValue() const { return text_; }
    // Not a number: 0.
    double DoubleValue() const;

private:
    std::string text_;
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) = 0;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> onMain) = 0;
    virtual ConfigInfo Info() const = 0;
    // The completion gets whether fetched values were activated.
    virtual void ActivateAsync(std::function<void(TaskStatus, bool activated)> onMain) = 0;
    // The activated value, else the default, else an empty value.
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& params = {}) = 0;
};

}  // namespace platform::firebase
