// The --config file: any bytes must be taken or refused with a reason before
// the game starts, and what is taken must fetch and read back as every kind
// of value the game asks for.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/serial/JsonInput.h"
#include "fuzz/FuzzQuiet.h"
#include "fuzz/FuzzScratch.h"
#include "platform/Reachability.h"
#include "platform/ServiceLoop.h"
#include "platform/SimFirebase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string path = (FuzzScratchDir() / "config.json").string();
    FuzzWriteFile(path, data, size);
    if (!platform::SimRemoteConfig::CheckConfigFile(path).empty()) return 0;

    platform::ServiceLoop loop;
    platform::Reachability net;
    platform::SimRemoteConfig rc(loop, net, path);
    bool fetched = false, activated = false;
    rc.FetchAsync(0, [&](platform::firebase::TaskStatus s) {
        fetched = s == platform::firebase::TaskStatus::RanToCompletion;
    });
    loop.Pump(1);
    if (!fetched) std::abort();  // the check said the file serves
    rc.ActivateAsync([&](platform::firebase::TaskStatus, bool) { activated = true; });
    loop.Pump(1);
    if (!activated) std::abort();

    const nlohmann::json j = engine::ParseJsonInput(std::string(reinterpret_cast<const char*>(data), size), nullptr);
    if (!j.is_object()) std::abort();
    for (auto it = j.begin(); it != j.end(); ++it) {
        platform::firebase::ConfigValue v = rc.GetValue(it.key());
        (void)v.BooleanValue();
        (void)v.DoubleValue();
        (void)v.StringValue();
    }
    return 0;
}
