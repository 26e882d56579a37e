// The monsters' skeletons, built in code and shared: a head rig (skin per
// head), a body rig (torso and legs, skin per body), a hand rig (the arms,
// same bones and animations as the body so they line up when drawn over the
// head), a mouth rig (skin per mouth picture name) and an emote rig.
//
// Placement: the body's origin is its feet (bottom centre of the 512 x 768
// frame); the head rig's origin is the body's neck bone, so a head follows
// that bone's world transform; the mouth rig goes where the mouth picture
// would. Head, body, hand and mouth rigs all carry every name in
// AnimationNames(), so one name can be played on all four at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace content {

class Skeletons {
public:
    static constexpr int kHeads = 28, kBodies = 27, kMouths = 27;
    static constexpr int kDances = 18, kClipsPerDance = 3;
    // One beat-mixing loop: 8 beats at 99.75 BPM.
    static constexpr float kLoopSeconds = 4.812f;
    static constexpr float kBeatSeconds = kLoopSeconds / 8;
    static constexpr const char* kIdle = "1";
    static constexpr const char* kTransition = "transition";

    enum class Rig { Head, Body, Hand, Mouth, Emote };

    // Shared data, built on first use.
    static std::shared_ptr<const engine::SkeletonData> Head() { return Get(Rig::Head); }
    static std::shared_ptr<const engine::SkeletonData> Body() { return Get(Rig::Body); }
    static std::shared_ptr<const engine::SkeletonData> Hand() { return Get(Rig::Hand); }
    static std::shared_ptr<const engine::SkeletonData> Mouth() { return Get(Rig::Mouth); }
    static std::shared_ptr<const engine::SkeletonData> Emote() { return Get(Rig::Emote); }
    static std::shared_ptr<const engine::SkeletonData> Get(Rig rig);
    // A fresh copy (deterministic: equal to the shared one).
    static std::shared_ptr<engine::SkeletonData> Build(Rig rig);

    // "dance03_1": clip 1 of dance 3.
    static std::string DanceAnimation(int dance, int clip);
    // Picture names: "head/12", "body/4/arm_l", "mouth/7" (also the mouth skin name).
    static std::string HeadPicture(int head);
    static std::string BodyPicture(int body, const char* part);
    static std::string MouthPicture(int mouth);
    static std::string EmotePicture(const std::string& emote);

    static const std::vector<std::string>& EndGameDances();  // "Bloopa", "Kezzo", "Tumbo"
    static const std::vector<std::string>& BattleDances();   // one per battle track
    static const std::vector<std::string>& EmoteNames();     // the emotes' animations
    // Every animation of the head, body, hand and mouth rigs.
    static const std::vector<std::string>& AnimationNames();
};

}  // namespace content
