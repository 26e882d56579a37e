// The one log every analytics, attribution and social stand-in writes to:
// analytics.jsonl in the data dir, one object a line,
//   {"service":"firebase"|"appsflyer"|"facebook","event":NAME,"params":{...}}
// Lines are also kept in memory so scripts and tests can ask what was sent.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AnalyticsLog {
public:
    // Empty path: memory only.
    explicit AnalyticsLog(std::string path = "");

    void Write(const std::string& service, const std::string& event, nlohmann::ordered_json params);

    struct Line {
        std::string service, event;
        nlohmann::ordered_json params;
    };
    std::vector<Line> Lines() const;
    // A line with that event and (each given) parameter. Values match by
    // text: a string parameter must equal it, a number must print as it or
    // parse to the same value.
    bool HasEvent(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params = {}) const;
    int Count(const std::string& event) const;
    const std::string& path() const { return path_; }

private:
    mutable std::mutex mutex_;
    std::string path_;
    std::vector<Line> lines_;
};

}  // namespace platform
