// Where the monster pictures sit, in skeleton space, derived from the part
// boxes the pictures are drawn to (content/art/ArtNames.h). Skeleton space is
// y-up with the origin at the bottom centre of the 512 x 768 body box; the
// picture boxes are y-down from their top-left, so everything is converted here.
#pragma once

#include "content/art/ArtNames.h"

namespace content::layout {

struct Joint {
    float x, y;
};
// A picture hung on a joint: its size and the joint's place in it (0..1 from
// the bottom-left, y up).
struct Part {
    const char* name;
    float width, height;
    Joint pivot;
    Joint joint;  // skeleton space
};

inline constexpr float kBodyWidth = float(art::kBodyBox.w), kBodyHeight = float(art::kBodyBox.h);
inline constexpr float kHeadSize = float(art::kHeadBox.w);
// The head's chin point (ArtNames: kHeadNeckPixelY) sits on the neck.
inline constexpr float kHeadCentreAboveNeck = float(art::kHeadNeckPixelY) - float(art::kHeadBox.h) / 2;
inline constexpr float kMouthWidth = float(art::kMouthBox.w), kMouthHeight = float(art::kMouthBox.h);
inline constexpr float kEmoteSize = 256;

constexpr Joint FromBox(engine::Vec2 p) { return {p.x - kBodyWidth / 2, kBodyHeight - p.y}; }

constexpr Part BodyPart(int i) {
    const art::BodyPart& b = art::kBodyParts[size_t(i)];
    return {b.suffix, float(b.size.w), float(b.size.h), {b.pivot.x, 1 - b.pivot.y}, FromBox(b.jointInBox)};
}
inline constexpr Part kTorso = BodyPart(0), kArmL = BodyPart(1), kArmR = BodyPart(2), kLegL = BodyPart(3),
                      kLegR = BodyPart(4);

// Joints of the rig. The torso hangs from the neck; it bends at the hip, the
// height of the leg joints.
inline constexpr Joint kNeck = kTorso.joint;
inline constexpr Joint kShoulderL = kArmL.joint, kShoulderR = kArmR.joint;
inline constexpr Joint kHipL = kLegL.joint, kHipR = kLegR.joint;
inline constexpr Joint kHip{0, (kHipL.y + kHipR.y) / 2};

}  // namespace content::layout
