// The game's synthesised sounds as the dances' clips. A scene with dancing
// monsters carries one, and the app keeps one with its persistent services.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/builder/IDanceClips.h"

namespace content {

class DanceClips : public engine::Component, public IDanceClips {
public:
    engine::ClipPtr DanceClip(const std::string& name) override;
    engine::ClipPtr EndSong(const std::string& dance) override;
    // An object with one, in the scene being built.
    static void Add();
};

}  // namespace content
