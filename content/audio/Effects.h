// The interface and reward effects: short, bright and dry.
#pragma once

#include "content/audio/Synth.h"

#include <string_view>

namespace content::effects {

// The effect of that clip name ("CLICK", "SelectItem_2", ...); an empty
// buffer for a name that is not an effect.
synth::Stereo Render(std::string_view name);

// Every effect clip name Render knows.
const std::vector<std::string_view>& Names();

}  // namespace content::effects
