// The one log every analytics, attribution and social stand-in writes to:
// analytics.jsonl in the data dir, one object a line,
//   {"service":"firebase"|"appsflyer"|"facebook","event":NAME,"params":{...}}
// Lines stream to the file as they are written. Memory keeps only the most
// recent lines and a count per event, so a long run stays small; a question
// about an older line is answered from the file.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class AnalyticsLog {
public:
    // Lines kept in memory for Lines() and quick look-ups.
    static constexpr size_t kRecentLines = 2048;

    // Empty path: memory only (then older lines are forgotten).
    explicit AnalyticsLog(std::string path = "");
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void Write(const std::string& service, const std::string& event, nlohmann::ordered_json params);

    struct Line {
        std::string service, event;
        nlohmann::ordered_json params;
    };
    // The most recent lines (at most kRecentLines), oldest first.
    std::vector<Line> Lines() const;
    // A line with that event and (each given) parameter. Values match by
    // text: a string parameter must equal it, a number must print as it or
    // parse to the same value.
    bool HasEvent(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params = {}) const;
    // Every line with that event since start.
    int Count(const std::string& event) const;
    const std::string& path() const { return path_; }

private:
    bool FileHasEvent(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params) const;

    mutable std::mutex mutex_;
    std::string path_;
    int fd_ = -1;
    long long runStart_ = 0;  // file size when this run opened it
    bool warned_ = false;
    size_t forgotten_ = 0;  // lines no longer in recent_
    std::deque<Line> recent_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace platform
