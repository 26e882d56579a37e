/*
 * Sends each message to standard error and to a list of registered callbacks. One mutex guards the
 * switch, the console level and the callback list; Write copies that list so the callbacks run
 * with the mutex free. LogCapture registers such a callback for its own lifetime and stores the
 * lines it receives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;  // SDK threads may log too
    bool enabled = true;
    LogLevel consoleLevel = LogLevel::Info;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
// Built on first use, so logging also works from another file's static initialisers.
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        default: return "E";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg) {
    auto& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        // The text may lack a closing zero byte, so its length is passed to the format explicitly.
        if (s.enabled && level >= s.consoleLevel)
            std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), (int)msg.size(), msg.data());
        sinks = s.sinks;
    }
    // The mutex is not recursive: a sink that logs, or adds or removes a sink, would deadlock if
    // called under it.
    for (auto& [id, sink] : sinks) sink(level, msg);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}
int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel l, std::string_view m) { lines_.push_back({l, std::string(m)}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
