/*
 * Checks the order in which process-wide resets run and what a run reset leaves behind. Three
 * registrars, set up before main, append their stage name to a shared journal whenever a reset
 * reaches them. That includes resets made by other tests in the same process, so the journal is
 * cleared before each comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using engine::ProcessState;

namespace {
// A function-local static is built on first use, so it is ready whichever static object asks for
// it first.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}
// Registered out of stage order on purpose: the stages order the resets.
const ProcessState::Registrar kContent{ProcessState::Stage::Content, [] { Journal().push_back("content"); }};
const ProcessState::Registrar kRun{ProcessState::Stage::Run, [] { Journal().push_back("run"); }};
const ProcessState::Registrar kObjects{ProcessState::Stage::Objects, [] { Journal().push_back("objects"); }};
}  // namespace

TEST(ProcessState, ObjectsGoFirstAndContentOnlyWithContent) {
    Journal().clear();
    ProcessState::ResetRun();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"objects", "run"}));
    Journal().clear();
    ProcessState::ResetContent();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"objects", "run", "content"}));
}

TEST(ProcessState, ARunResetLeavesAnEmptyWorldWithoutScenes) {
    engine::SceneManager::Register("Left", [](engine::Scene&) { engine::Object::Create("a"); });
    engine::SceneManager::LoadScene("Left");
    // Shows that the object existed, so that finding nothing after the reset means something. The
    // reset also forgets registered scenes.
    ASSERT_FALSE(engine::World::Get().FindObjectsByPath("a").empty());
    ProcessState::ResetRun();
    EXPECT_TRUE(engine::World::Get().FindObjectsByPath("a").empty());
    EXPECT_FALSE(engine::SceneManager::Exists("Left"));
}
