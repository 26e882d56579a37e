// The sound clips of the dance catalogue by name, from whoever holds the
// game's sounds; without one the dances are silent.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

class IDanceClips {
public:
    virtual ~IDanceClips() = default;
    virtual engine::ClipPtr DanceClip(const std::string& name) = 0;
    // The end-of-game song of a dance ("Bloopa", ...); none by default.
    virtual engine::ClipPtr EndSong(const std::string& /*dance*/) { return nullptr; }
};
