/*
 * Answers dependency checks, remote config reads and analytics events from local data, with
 * callbacks delivered later as Main-lane jobs on the ServiceLoop. Config text moves through three
 * maps: a fetch fills fetched_, a separate activation copies that to active_, and reads try
 * active_ before defaults_. A fetch alone therefore changes nothing a reader sees. One mutex
 * guards the maps and the fetch info, and it is released before a callback runs, so the callback
 * may call the config object again. Pending config jobs hold a raw this, so the object must
 * outlive them.
 */
#include "platform/SimFirebase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/serial/JsonInput.h"
#include "platform/LocalClock.h"

namespace platform {

using namespace firebase;

const char* firebase::DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value with no case above, such as an integer cast to the enum.
    return "UnavailableOther";
}

// Ignores case, so "TRUE" and "Yes" are true. Text outside this list is false, including empty
// text and numbers such as "2".
bool ConfigValue::BooleanValue() const {
    std::string t = text_;
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

// The whole text must parse: "1.5" gives 1.5, but "1.5x" gives 0 because strtod stops at the x and
// end is not at the terminator.
double ConfigValue::DoubleValue() const {
    if (text_.empty()) return 0;
    char* end = nullptr;
    double d = std::strtod(text_.c_str(), &end);
    return end && *end == '\0' ? d : 0;
}

// ---- app ---------------------------------------------------------------

SimFirebaseApp::SimFirebaseApp(const SimulationSettings& sim, ServiceLoop& loop) : sim_(sim), loop_(loop) {}

void SimFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMain) {
    ++checks_;
    // checks_ already counts this call. With firebaseDependencyFailures at 2, calls 1 and 2 fail
    // and call 3 passes, provided the available flag is set.
    const bool ok = sim_.firebaseDependencyAvailable && checks_ > sim_.firebaseDependencyFailures;
    loop_.Schedule(0.1, Lane::Main, [onMain = std::move(onMain), ok] {
        if (onMain) onMain(ok ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
    });
}

// ---- remote config --------------------------------------------------------

SimRemoteConfig::SimRemoteConfig(ServiceLoop& loop, Reachability& net, std::string configPath)
    : loop_(loop), net_(net), path_(std::move(configPath)) {}

// Takes effect before returning, with no job scheduled. Keys merge into earlier defaults: a
// repeated key is overwritten, the others stay.
void SimRemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [k, v] : defaults) {
        std::string text;
        if (auto* b = std::get_if<bool>(&v)) text = *b ? "true" : "false";
        else if (auto* i = std::get_if<int64_t>(&v)) text = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&v)) text = fmt::format("{}", *d);
        else text = std::get<std::string>(v);
        defaults_[k] = text;
    }
}

namespace {
// The values the service would return: the --config file's object.
bool ReadConfigFile(const std::string& path, std::map<std::string, std::string>& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (path.empty()) return fail("no file named");
    std::error_code ec;
    // The error_code overload makes a failed lookup return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a readable file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return fail("cannot be read");
    // This text is what the caller gets when the input parses but is, say, an array.
    std::string why = "not a JSON object";
    auto j = engine::ParseJsonInput(ss.str(), &why);
    if (j.is_discarded() || !j.is_object()) return fail(why);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // Strings are stored without JSON quotes. Numbers, null, arrays and objects keep their
        // JSON text, so 5 becomes "5" and null becomes "null".
        if (v.is_string()) out[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) out[it.key()] = v.get<bool>() ? "true" : "false";
        else out[it.key()] = v.dump();
    }
    return true;
}
}  // namespace

// Uses the same reader as FetchAsync, so both accept and refuse the same files. The values read
// are dropped.
std::string SimRemoteConfig::CheckConfigFile(const std::string& path) {
    std::map<std::string, std::string> values;
    std::string why;
    return ReadConfigFile(path, values, &why) ? std::string() : why;
}

void SimRemoteConfig::FetchAsync(double, std::function<void(TaskStatus)> onMain) {
    std::map<std::string, std::string> values;
    std::string why;
    // The outcome is settled here, at the call; the job below only delivers it. When the network
    // is unreachable the file is not read and why stays empty, so no warning is logged.
    const bool ok = net_.IsReachable() && ReadConfigFile(path_, values, &why);
    if (!why.empty() && !path_.empty()) engine::Log::Warning(fmt::format("Remote config: {}: {}", path_, why));
    {
        std::lock_guard lock(mutex_);
        ++fetches_;
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    loop_.Schedule(0.5, Lane::Main, [this, ok, values = std::move(values), onMain = std::move(onMain)] {
        {
            std::lock_guard lock(mutex_);
            // A failed fetch leaves fetched_ and hasFetched_ alone, so values from an earlier
            // success can still be activated.
            if (ok) {
                fetched_ = values;
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = LocalClock::Format(LocalClock::Now());
            } else {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
            }
        }
        if (onMain) onMain(ok ? TaskStatus::RanToCompletion : TaskStatus::Faulted);
    });
}

ConfigInfo SimRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void SimRemoteConfig::ActivateAsync(std::function<void(TaskStatus, bool)> onMain) {
    loop_.Schedule(0.05, Lane::Main, [this, onMain = std::move(onMain)] {
        bool activated = false;
        {
            std::lock_guard lock(mutex_);
            if (hasFetched_) {
                // Compared before the copy, so the flag reports a real change: activating the same
                // fetch twice gives true, then false. The map is replaced whole, and a key absent
                // from the new fetch falls back to its default.
                activated = active_ != fetched_;
                active_ = fetched_;
            }
        }
        if (onMain) onMain(TaskStatus::RanToCompletion, activated);
    });
}

ConfigValue SimRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second);
    return ConfigValue();
}

// ---- analytics ------------------------------------------------------------

void SimAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    // Starting from object() makes an event without parameters log {} rather than null. The
    // ordered type keeps parameters in the order given.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const Parameter& x : params) {
        if (auto* s = std::get_if<std::string>(&x.value)) p[x.name] = *s;
        else if (auto* i = std::get_if<int64_t>(&x.value)) p[x.name] = *i;
        else p[x.name] = std::get<double>(x.value);
    }
    log_.Write("firebase", name, std::move(p));
}

}  // namespace platform
