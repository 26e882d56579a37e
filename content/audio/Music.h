// The band: one shared beat grid and chord loop, and the seven roles the
// dances are spread over. Every dance clip is one loop long; the songs are
// arrangements of the same parts, so everything shares key and tempo.
#pragma once

#include "content/audio/Synth.h"

#include <cstdint>

namespace content::music {

// 99.75 BPM: one beat is 28,872 frames at 48 kHz, one loop of 8 beats is
// exactly 230,976 frames (4.812 s).
constexpr int64_t kBeat = 28872;
constexpr int64_t kStep = kBeat / 4;  // a sixteenth
constexpr int64_t kLoop = 8 * kBeat;
constexpr int kSteps = 32;
constexpr int kDances = 18;
constexpr int kClipsPerDance = 3;

enum class Role { Drums, Hats, Bass, Chords, Lead, Vocal, Fx };
constexpr int kRoles = 7;

// Dances cycle through the roles, so any seven neighbours form a full band.
inline Role DanceRole(int dance) { return static_cast<Role>(dance % kRoles); }
// Which take on its role a dance is (0, 1, 2): different instruments.
inline int DanceFlavor(int dance) { return dance / kRoles; }
const char* RoleName(Role r);

// One loop of dance `dance`, clip `variant` (0..2), before levelling.
synth::Stereo RenderDance(int dance, int variant);

}  // namespace content::music
