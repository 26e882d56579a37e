// The moves behind every animation the monster skeletons share. One
// choreography drives the body, hand, head and mouth rigs alike, so the
// parts of a monster always move together.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"

namespace content {

// A whole-monster pose. Angles in degrees; arm and leg "raise" angles open
// outwards from hanging straight down (0) for either side.
struct DancePose {
    float hipX = 0, hipY = 0;
    float torsoRot = 0, torsoSX = 1, torsoSY = 1;
    float armL = 0, armR = 0, legL = 0, legR = 0;
    float headRot = 0, headSX = 1, headSY = 1;
    float mouth = 1;  // vertical opening of the mouth, 1 = as drawn
};

struct Choreography {
    std::string name;
    float duration = 0;
    engine::Curve curve;  // between every pair of keys
    struct Key {
        float time;
        DancePose pose;
    };
    std::vector<Key> keys;  // first at 0, last at duration

    // Every animation the part rigs carry, in a fixed order: idle, the emote
    // transition, the build dances, the end-of-game dances, the battle dances.
    static const std::vector<Choreography>& All();
    // Deterministic builders, exposed for tests.
    static Choreography Idle();
    static Choreography Transition();
    static Choreography Dance(int dance, int clip);
    static Choreography Named(const std::string& name, int style, int armStyle, float amp, bool mirror);
};

}  // namespace content
