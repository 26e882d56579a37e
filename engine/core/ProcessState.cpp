/*
 * Collects reset callbacks in one list and runs them stage by stage, in the order of the list
 * within a stage. ResetContent goes through ResetRun, so the Objects callbacks finish before those
 * of the other stages.
 */
#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    ProcessState::Stage stage;
    std::function<void()> reset;
};
// Built on first use, since registrars run during static initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
void RunStage(ProcessState::Stage stage) {
    // A callback must not call Add, since growing the vector would invalidate this loop.
    for (const Entry& e : Entries())
        if (e.stage == stage) e.reset();
}
}  // namespace

void ProcessState::Add(Stage stage, std::function<void()> reset) { Entries().push_back({stage, std::move(reset)}); }

void ProcessState::ResetRun() {
    RunStage(Stage::Objects);
    RunStage(Stage::Run);
}

void ProcessState::ResetContent() {
    ResetRun();
    RunStage(Stage::Content);
}

}  // namespace engine
