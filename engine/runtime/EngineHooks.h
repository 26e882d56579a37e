// Puts the engine modules' per-frame work into the world's frame phases.
// Call once after World::Reset() (the app does it at start, tests in SetUp).
#pragma once

namespace engine {

void InstallEngineHooks();

}  // namespace engine
