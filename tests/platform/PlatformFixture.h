#pragma once

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/prefs/Prefs.h"
#include "platform/Platform.h"
#include "platform/controls/PlatformControls.h"

namespace platformtest {

// A fresh set of services per test, with settings chosen by the test.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim.fillRate = 1;
        sim.loadFailureRate = 0;
        sim.latencyMin = sim.latencyMax = 0.5;
        sim.rewardAfterCloseRate = 0;  // tests that want the other order ask for it
    }
    void TearDown() override { engine::ProcessState::ResetRun(); }
    platform::Platform& Start(bool offline = false, std::string config = "", std::string dataDir = "") {
        platform::StartOptions o;
        o.seed = 42;
        o.offline = offline;
        o.configPath = std::move(config);
        o.dataDir = std::move(dataDir);
        platform::ServiceSettings s;
        s.sim = sim;
        o.settings = s;
        return platform::Platform::Start(o);
    }
    static void Run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) platform::Platform::PumpMainThread(dt);
    }
    platform::SimulationSettings sim;
};

}  // namespace platformtest
