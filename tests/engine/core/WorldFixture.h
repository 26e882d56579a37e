#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"

namespace enginetest {

// Every test starts from a fresh process state (the test programs reset it
// before each test); the world is torn down while the fixture still lives.
class WorldTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetRun(); }
    // Outlives the world's teardown, so recorders can still write to it.
    std::vector<std::string> j;
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(dt);
    }
};

// Records its hooks into a shared journal.
struct Recorder : engine::Component {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    explicit Recorder(std::vector<std::string>* j, std::string t = "") : journal(j), tag(std::move(t)) {}
    void Note(const char* hook) { journal->push_back(tag.empty() ? hook : tag + "." + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
