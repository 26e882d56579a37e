#include "platform/AnalyticsLog.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"

namespace platform {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

void AnalyticsLog::Write(const std::string& service, const std::string& event, nlohmann::ordered_json params) {
    if (!params.is_object()) params = nlohmann::ordered_json::object();
    nlohmann::ordered_json line = {{"service", service}, {"event", event}, {"params", params}};
    std::lock_guard lock(mutex_);
    lines_.push_back({service, event, std::move(params)});
    if (path_.empty()) return;
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        engine::Log::Warning("analytics log not writable");
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::vector<AnalyticsLog::Line> AnalyticsLog::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

namespace {
bool ValueMatches(const nlohmann::ordered_json& v, const std::string& want) {
    if (v.is_string()) return v.get<std::string>() == want;
    if (v.is_number()) {
        if (v.dump() == want) return true;
        char* end = nullptr;
        double d = std::strtod(want.c_str(), &end);
        return end && *end == '\0' && end != want.c_str() && d == v.get<double>();
    }
    if (v.is_boolean()) return (v.get<bool>() ? "true" : "false") == want;
    return false;
}
}  // namespace

bool AnalyticsLog::HasEvent(const std::string& event,
                            const std::vector<std::pair<std::string, std::string>>& params) const {
    std::lock_guard lock(mutex_);
    for (const Line& l : lines_) {
        if (l.event != event) continue;
        bool all = true;
        for (const auto& [k, v] : params)
            if (!l.params.contains(k) || !ValueMatches(l.params[k], v)) {
                all = false;
                break;
            }
        if (all) return true;
    }
    return false;
}

int AnalyticsLog::Count(const std::string& event) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& l : lines_) n += l.event == event;
    return n;
}

}  // namespace platform
