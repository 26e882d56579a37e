// The monster object templates: the build-time monster ("Character"), the
// body every body catalogue entry names ("Body"), and the party-map model
// ("Model"). Also hands the dance part its clip lookup.
//
// Units: the rigs are drawn at 100 skeleton pixels per world unit, like the
// part pictures. A monster stands on its origin (the feet); the head hangs
// on the body rig's neck bone, and the face parts sit in a frame 54 px below
// the head's centre, so a part's saved local position (eyes near (0, 1),
// mouth near (0, -0.2), hats from the accessory catalogue) lands on the face.
#pragma once

#include "content/skeletons/PartLayout.h"
#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kCharacterTemplate = "Character";
inline constexpr const char* kBodyTemplate = "Body";
inline constexpr const char* kModelTemplate = "Model";
// Markers on the build-time monster's face frame at the head picture's lower
// left and upper right corners.
inline constexpr const char* kHeadMinMarker = "HeadMin";
inline constexpr const char* kHeadMaxMarker = "HeadMax";

// World units per rig pixel.
inline constexpr float kRigScale = 0.01f;
// Neck to the head picture's centre (the head rig's placement: the chin
// point sits on the neck), and neck to the face frame's origin, world units.
inline constexpr float kHeadCentreAboveNeck = layout::kHeadCentreAboveNeck * kRigScale;
inline constexpr float kFaceFrameAboveNeck = kHeadCentreAboveNeck - 0.54f;

// Registers the three templates (idempotent). Call at start, before a build
// scene is made; the dances find their sounds through a DanceClips.
void RegisterMonsterTemplates();

engine::Prefab CharacterTemplate();
engine::Prefab BodyTemplate();
engine::Prefab ModelTemplate();

}  // namespace content
