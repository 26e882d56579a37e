// The services settings file: any text must load (what is bad keeps its
// default) and every knob of the simulation must come out inside the range
// the simulated services can run with.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    std::string error;
    const platform::ServiceSettings s =
        platform::ServiceSettings::FromJsonText(std::string(reinterpret_cast<const char*>(data), size), &error);
    const platform::SimulationSettings& sim = s.sim;
    for (double v : {sim.fillRate, sim.loadFailureRate, sim.showFailureRate, sim.rewardAfterCloseRate})
        if (!(v >= 0 && v <= 1)) std::abort();
    for (double v : {sim.latencyMin, sim.latencyMax, sim.interstitialLength, sim.rewardedLength, sim.appOpenLength,
                     sim.closeDelay, sim.revenueMin, sim.revenueMax, sim.lateRewardMax})
        if (!std::isfinite(v) || v < 0) std::abort();
    // A refresh of nothing would reload banners every frame.
    if (!(sim.bannerRefresh > 0) || !std::isfinite(sim.bannerRefresh)) std::abort();
    if (sim.firebaseDependencyFailures < 0) std::abort();
    return 0;
}
