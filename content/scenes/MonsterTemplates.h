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

#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kCharacterTemplate = "Character";
inline constexpr const char* kBodyTemplate = "Body";
inline constexpr const char* kModelTemplate = "Model";

// World units per rig pixel.
inline constexpr float kRigScale = 0.01f;
// Face frame: neck to the frame's origin, in world units.
inline constexpr float kFaceFrameAboveNeck = 2.02f;
inline constexpr float kHeadCentreAboveNeck = 2.56f;
// The head pictures leave room below the chin: the chin line (head pixel
// y 460 of 512) goes on the neck, so the head hangs this much lower.
inline constexpr float kHeadDrop = 0.52f;

// Registers the three templates (idempotent) and sets Dance::ClipLookup to
// the synthesised sounds. Call at start, before a build scene is made.
void RegisterMonsterTemplates();

engine::Prefab CharacterTemplate();
engine::Prefab BodyTemplate();
engine::Prefab ModelTemplate();

}  // namespace content
