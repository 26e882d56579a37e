// Shared test fixture: a clean tween library per test and a frame stepper.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/tween/Tweens.h"

namespace engine::test {

class TweenTest : public ::testing::Test {
protected:
    void TearDown() override { ProcessState::ResetRun(); }

    // n frames of dt seconds at time scale `scale` (real time always advances by dt).
    static void Step(float dt, int n = 1, float scale = 1.0f) {
        for (int i = 0; i < n; ++i) Tweens::Update(dt * scale, dt);
    }
};

// A float with a getter/setter pair that counts setter calls.
struct Prop {
    float value = 0;
    int sets = 0;
    auto Getter() { return [this] { return value; }; }
    auto Setter() { return [this](float v) { value = v; ++sets; }; }
};

}  // namespace engine::test
