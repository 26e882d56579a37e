// "Gallery": a review scene of all content, not reachable in play. A row of
// tabs switches between the stage (one assembled monster per dance, every
// one dancing its first clip to its own loop, all started together so the
// loops play in step; tap a monster to hear it alone) and one scrolling page
// per part kind with every picture and its catalogue index.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {
class Scene;
}

namespace content {

void BuildGallery(engine::Scene& scene);

// One assembled monster of the stage: body and hand rigs on one object, the
// head rig on the body's neck, face parts on the head bone.
struct GalleryMonster {
    int dance = 0;
    int head = 0, eyes = 0, mouth = 0, acc = 0, body = 0;
    engine::Ref<engine::Object> root;
    engine::Ref<engine::SkeletonPlayer> bodyRig, handRig, headRig, mouthRig;
    engine::Ref<engine::AudioSource> source;
    int startedFrame = -1;  // frame its dance and loop last started
};

// Starts every monster's dance and loop in one frame, whenever the stage
// shows, and solos a monster on request.
class GalleryStage : public engine::Component {
public:
    std::vector<GalleryMonster> monsters;

    // Mutes every loop but `index`'s; the same index again (or -1) unmutes all.
    void Solo(int index);
    int soloed() const { return solo_; }

    void OnEnable() override { restart_ = true; }
    // Starting in LateUpdate, after every rig's Update, sets all dances to
    // time 0 together; they then advance by the same steps.
    void LateUpdate() override;

private:
    void StartAll();
    bool restart_ = true;
    int solo_ = -1;
};

}  // namespace content
