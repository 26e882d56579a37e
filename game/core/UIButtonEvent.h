// A parameterless list of listeners a button fires (click, press, release).
#pragma once

#include "engine/ui/UIEvent.h"

namespace Pylo::Runtime {

// AddListener(fn) returns an id for RemoveListener; RemoveAllListeners;
// Invoke runs every listener (one that throws is logged, the rest still run).
class UIButtonEvent : public engine::UIEvent<> {};

}  // namespace Pylo::Runtime
