/*
 * Each write updates a count per event, a bounded queue of recent lines and, given a path, a file
 * opened on the first write. HasEvent asks the cheapest source first: the count, then the queue,
 * then this run's part of the file. One mutex guards it all, and HasEvent keeps it during the file
 * search, so no write of this object lands midway.
 */
#include "platform/AnalyticsLog.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/serial/JsonInput.h"

namespace platform {

AnalyticsLog::AnalyticsLog(std::string path) : path_(std::move(path)) {}

AnalyticsLog::~AnalyticsLog() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsLog::Write(const std::string& service, const std::string& event, nlohmann::ordered_json params) {
    if (!params.is_object()) params = nlohmann::ordered_json::object();
    nlohmann::ordered_json line = {{"service", service}, {"event", event}, {"params", params}};
    std::lock_guard lock(mutex_);
    ++counts_[event];
    // The JSON line above already holds its own copy, so params can be moved here.
    recent_.push_back({service, event, std::move(params)});
    // The 2049th write drops the oldest line and makes forgotten_ 1, which is what lets HasEvent
    // turn to the file. Counts are unaffected.
    if (recent_.size() > kRecentLines) {
        recent_.pop_front();
        ++forgotten_;
    }
    if (path_.empty()) return;
    // A failed open leaves fd_ negative, so the next write tries again.
    if (fd_ < 0) {
        fd_ = engine::OpenForAppend(path_);
        // Earlier runs' lines stay in the file but are not this run's.
        if (fd_ >= 0) runStart_ = ::lseek(fd_, 0, SEEK_END);
    }
    // Indent -1 keeps the object on one line, as the line-by-line search needs. Invalid UTF-8 is
    // replaced, where the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    if (fd_ < 0 || !engine::WriteFully(fd_, text)) {
        // Once: a full or read-only disk would otherwise log every event.
        if (!warned_) engine::Log::Warning("analytics log not writable");
        warned_ = true;
    }
}

std::vector<AnalyticsLog::Line> AnalyticsLog::Lines() const {
    std::lock_guard lock(mutex_);
    return {recent_.begin(), recent_.end()};
}

namespace {
template <class J>
bool ValueMatches(const J& v, const std::string& want) {
    if (v.is_string()) return v.template get<std::string>() == want;
    if (v.is_number()) {
        // Text is compared first, then value: 1.5 prints as "1.5", yet "1.50" matches too once
        // parsed. Empty text parses nothing and is refused, so it cannot pass for 0.
        if (v.dump() == want) return true;
        char* end = nullptr;
        double d = std::strtod(want.c_str(), &end);
        return end && *end == '\0' && end != want.c_str() && d == v.template get<double>();
    }
    if (v.is_boolean()) return (v.template get<bool>() ? "true" : "false") == want;
    return false;
}

template <class J>
bool ParamsMatch(const J& params, const std::vector<std::pair<std::string, std::string>>& want) {
    // An empty list matches any params.
    for (const auto& [k, v] : want)
        if (!params.contains(k) || !ValueMatches(params[k], v)) return false;
    return true;
}
}  // namespace

bool AnalyticsLog::HasEvent(const std::string& event,
                            const std::vector<std::pair<std::string, std::string>>& params) const {
    std::lock_guard lock(mutex_);
    // No count means the event was not written in this run, which spares both searches.
    if (counts_.find(event) == counts_.end()) return false;
    for (const Line& l : recent_)
        if (l.event == event && ParamsMatch(l.params, params)) return true;
    return forgotten_ > 0 && FileHasEvent(event, params);
}

bool AnalyticsLog::FileHasEvent(const std::string& event,
                                const std::vector<std::pair<std::string, std::string>>& params) const {
    if (path_.empty()) return false;
    std::ifstream in(path_, std::ios::binary);
    in.seekg(runStart_ > 0 ? runStart_ : 0);
    std::string text;
    while (std::getline(in, text)) {
        // A cheap test before parsing. The name may also occur inside a parameter, so the parsed
        // event field decides.
        if (text.find(event) == std::string::npos) continue;
        auto j = engine::ParseJsonInput(text);
        if (j.is_object() && j.value("event", "") == event && j.contains("params") &&
            ParamsMatch(j["params"], params))
            return true;
    }
    return false;
}

int AnalyticsLog::Count(const std::string& event) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace platform
