/*
 * Builds the five rigs as bones, slots, skins and animations, and caches one shared constant copy
 * of each. The body, hand, head and mouth rigs walk Choreography::All() and pass each pose field
 * through AddKeys, so an animation has the same name, length and key times in all four. The emote
 * rig writes its own keys and shares just the transition name with them. Within a rig, bones come
 * first because slots, child bones and timelines refer to them by index. Skins then supply the
 * pictures, so changing one leaves the motion untouched.
 */
#include "content/skeletons/Skeletons.h"

#include <fmt/format.h>

#include <functional>

#include "content/skeletons/Choreography.h"
#include "content/skeletons/PartLayout.h"

namespace content {

using engine::Animation;
using engine::BoneData;
using engine::Curve;
using engine::Keyframe;
using engine::RegionAttachment;
using engine::SkeletonData;
using engine::SlotData;
using engine::TimelineKind;
namespace L = layout;

// Two-digit dance number, then the clip: dance 7, clip 2 is "dance07_2".
std::string Skeletons::DanceAnimation(int dance, int clip) { return fmt::format("dance{:02}_{}", dance, clip); }
std::string Skeletons::HeadPicture(int head) { return fmt::format("head/{}", head); }
std::string Skeletons::BodyPicture(int body, const char* part) { return fmt::format("body/{}/{}", body, part); }
std::string Skeletons::MouthPicture(int mouth) { return fmt::format("mouth/{}", mouth); }
std::string Skeletons::EmotePicture(const std::string& emote) { return "emote/" + emote; }

// Choreography::All() reads entries 0 to 2 of this list and of BattleDances(), so neither may get
// shorter.
const std::vector<std::string>& Skeletons::EndGameDances() {
    static const std::vector<std::string> v{"Bloopa", "Kezzo", "Tumbo"};
    return v;
}
const std::vector<std::string>& Skeletons::BattleDances() {
    static const std::vector<std::string> v{"battle_0", "battle_1", "battle_2"};
    return v;
}
// Each name serves as attachment name, animation name and the end of the picture name in the emote
// rig. The first is what the slot starts with, and the position sets the tilt.
const std::vector<std::string>& Skeletons::EmoteNames() {
    static const std::vector<std::string> v{"happy", "love", "wow", "laugh", "cool"};
    return v;
}
// Keeps the order of Choreography::All(), so an index means the same animation in both lists.
const std::vector<std::string>& Skeletons::AnimationNames() {
    static const std::vector<std::string> v = [] {
        std::vector<std::string> n;
        for (auto& c : Choreography::All()) n.push_back(c.name);
        return n;
    }();
    return v;
}

namespace {

// Adds one timeline keyed from the choreography; skipped when it never
// leaves `rest` (nothing to animate).
void AddKeys(Animation& anim, const Choreography& c, TimelineKind kind, int target,
             const std::function<std::array<float, 2>(const DancePose&)>& value, std::array<float, 2> rest) {
    // All keys are checked before a timeline is added, since one key away from rest is enough to
    // need the whole track. Idle, for example, gives the limb rigs a single timeline, the torso
    // scale, and gives the mouth rig none.
    bool moves = false;
    for (auto& k : c.keys) {
        auto v = value(k.pose);
        if (std::fabs(v[0] - rest[0]) > 1e-6f || std::fabs(v[1] - rest[1]) > 1e-6f) moves = true;
    }
    if (!moves) return;
    auto& tl = anim.AddTimeline(kind, target);
    tl.frames.reserve(c.keys.size());
    for (auto& k : c.keys) {
        auto v = value(k.pose);
        tl.frames.emplace_back(k.time, std::initializer_list<float>{v[0], v[1]}, c.curve);
    }
}

// Body and hand rigs share these bones, so an arm drawn by the hand rig sits
// exactly where the body rig's shoulder is.
struct LimbBones {
    int root, hip, torso, neck, armL, armR, legL, legR;
};

// The neck and arms hang from the torso and follow its lean; the legs hang from the hip, so they
// follow its shift but not the torso's turn.
LimbBones AddLimbBones(SkeletonData& d) {
    LimbBones b;
    b.root = d.AddBone({"root"});
    b.hip = d.AddBone({"hip", b.root, L::kHip.x, L::kHip.y, 0, 1, 1, 0});
    // All bones start unturned, so joints are plain offsets in the body frame.
    auto rel = [](L::Joint j, L::Joint parent) { return std::array<float, 2>{j.x - parent.x, j.y - parent.y}; };
    // Sits exactly on the hip bone, which is why the neck and shoulder offsets below can be
    // measured from the hip. Moving this bone would require measuring them from its new place.
    b.torso = d.AddBone({"torso", b.hip, 0, 0, 0, 1, 1, L::kNeck.y - L::kHip.y});
    auto n = rel(L::kNeck, L::kHip), sl = rel(L::kShoulderL, L::kHip), sr = rel(L::kShoulderR, L::kHip);
    b.neck = d.AddBone({"neck", b.torso, n[0], n[1], 0, 1, 1, 0});
    b.armL = d.AddBone({"arm_l", b.torso, sl[0], sl[1], 0, 1, 1, 0});
    b.armR = d.AddBone({"arm_r", b.torso, sr[0], sr[1], 0, 1, 1, 0});
    b.legL = d.AddBone({"leg_l", b.hip, L::kHipL.x - L::kHip.x, L::kHipL.y - L::kHip.y, 0, 1, 1, 0});
    b.legR = d.AddBone({"leg_r", b.hip, L::kHipR.x - L::kHip.x, L::kHipR.y - L::kHip.y, 0, 1, 1, 0});
    return b;
}

// Both limb rigs get the full set of timelines, even for bones they draw nothing on, so their
// shared bones move identically. The rest pairs repeat the DancePose defaults, 0 for shifts and
// turns and 1 for scales, and must change along with them.
void AddLimbAnimations(SkeletonData& d, const LimbBones& b) {
    for (const Choreography& c : Choreography::All()) {
        Animation& a = d.AddAnimation(c.name, c.duration);
        AddKeys(a, c, TimelineKind::Translate, b.hip, [](auto& p) { return std::array{p.hipX, p.hipY}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Rotate, b.torso, [](auto& p) { return std::array{p.torsoRot, 0.f}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Scale, b.torso, [](auto& p) { return std::array{p.torsoSX, p.torsoSY}; }, {1, 1});
        // Raising opens outwards: clockwise on the left, anticlockwise on the right.
        AddKeys(a, c, TimelineKind::Rotate, b.armL, [](auto& p) { return std::array{-p.armL, 0.f}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Rotate, b.armR, [](auto& p) { return std::array{p.armR, 0.f}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Rotate, b.legL, [](auto& p) { return std::array{-p.legL, 0.f}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Rotate, b.legR, [](auto& p) { return std::array{p.legR, 0.f}; }, {0, 0});
    }
}

// Region for a part picture on a bone that sits at joint j, unturned.
RegionAttachment PartRegion(const L::Part& part, std::string picture, L::Joint j) {
    // The pivot marks the joint inside the picture, and x, y place that joint relative to the
    // bone. For arms and legs the two coincide and the offset is 0. The torso picture hangs from
    // the neck while its bone is at the hip, so its offset is neck minus hip.
    RegionAttachment r;
    r.name = part.name;
    r.picture = std::move(picture);
    r.width = part.width;
    r.height = part.height;
    r.pivot = {part.pivot.x, part.pivot.y};
    r.x = part.joint.x - j.x;
    r.y = part.joint.y - j.y;
    return r;
}

std::shared_ptr<SkeletonData> BuildBody(bool arms) {
    auto d = std::make_shared<SkeletonData>();
    d->name = arms ? "hand" : "body";
    LimbBones b = AddLimbBones(*d);
    struct Part {
        const L::Part* part;
        int bone;
        L::Joint joint;  // where the bone sits
    };
    std::vector<Part> parts;
    if (arms)
        parts = {{&L::kArmL, b.armL, L::kShoulderL}, {&L::kArmR, b.armR, L::kShoulderR}};
    else
        parts = {{&L::kLegL, b.legL, L::kHipL}, {&L::kLegR, b.legR, L::kHipR}, {&L::kTorso, b.torso, L::kHip}};
    // Runs parallel to `parts`: slots[s] belongs to parts[s], which the skin loop relies on.
    std::vector<int> slots;
    for (auto& p : parts)
        slots.push_back(d->AddSlot({p.part->name, p.bone, p.part->name, engine::Color::White()}));
    // Each skin fills the same slots under the same attachment names and differs only in the
    // pictures.
    for (int i = 0; i < Skeletons::kBodies; ++i) {
        auto& skin = d->AddSkin(std::to_string(i));
        for (size_t s = 0; s < parts.size(); ++s)
            skin.Add(slots[s], PartRegion(*parts[s].part, Skeletons::BodyPicture(i, parts[s].part->name), parts[s].joint));
    }
    AddLimbAnimations(*d, b);
    return d;
}

std::shared_ptr<SkeletonData> BuildHead() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "head";
    int root = d->AddBone({"root"});
    int head = d->AddBone({"head", root, 0, 0, 0, 1, 1, L::kHeadCentreAboveNeck});
    int slot = d->AddSlot({"head", head, "head", engine::Color::White()});
    for (int i = 0; i < Skeletons::kHeads; ++i) {
        RegionAttachment r;
        r.name = "head";
        r.picture = Skeletons::HeadPicture(i);
        r.width = r.height = L::kHeadSize;
        // Lifts the picture so that the bone's origin lies at the chin point, making the head tilt
        // and squash about the neck rather than its own middle.
        r.y = L::kHeadCentreAboveNeck;
        d->AddSkin(std::to_string(i)).Add(slot, std::move(r));
    }
    for (const Choreography& c : Choreography::All()) {
        Animation& a = d->AddAnimation(c.name, c.duration);
        // The neck carries the body's motion; the head only tilts and squashes on it.
        AddKeys(a, c, TimelineKind::Rotate, head, [](auto& p) { return std::array{p.headRot, 0.f}; }, {0, 0});
        AddKeys(a, c, TimelineKind::Scale, head, [](auto& p) { return std::array{p.headSX, p.headSY}; }, {1, 1});
    }
    return d;
}

std::shared_ptr<SkeletonData> BuildMouth() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "mouth";
    int root = d->AddBone({"root"});
    int mouth = d->AddBone({"mouth", root, 0, 0, 0, 1, 1, 0});
    int slot = d->AddSlot({"mouth", mouth, "mouth", engine::Color::White()});
    for (int i = 1; i < Skeletons::kMouths; ++i) {  // mouth 0 is the empty choice
        RegionAttachment r;
        r.name = "mouth";
        r.picture = Skeletons::MouthPicture(i);
        r.width = L::kMouthWidth;
        r.height = L::kMouthHeight;
        // Skins are named after the mouth picture, so a picture mouth finds its rig.
        d->AddSkin(r.picture).Add(slot, std::move(r));
    }
    for (const Choreography& c : Choreography::All()) {
        Animation& a = d->AddAnimation(c.name, c.duration);
        // Width follows 30% of the change in opening: a mouth of 1.4 becomes 1.12 wide and 1.4
        // tall.
        AddKeys(a, c, TimelineKind::Scale, mouth,
                [](auto& p) { return std::array{1 + (p.mouth - 1) * 0.3f, p.mouth}; }, {1, 1});
    }
    return d;
}

std::shared_ptr<SkeletonData> BuildEmote() {
    auto d = std::make_shared<SkeletonData>();
    d->name = "emote";
    int root = d->AddBone({"root"});
    int bone = d->AddBone({"emote", root, 0, 0, 0, 1, 1, 0});
    const auto& names = Skeletons::EmoteNames();
    int slot = d->AddSlot({"emote", bone, names[0], engine::Color::White()});
    for (auto& n : names) {
        RegionAttachment r;
        r.name = n;
        r.picture = Skeletons::EmotePicture(n);
        r.width = r.height = L::kEmoteSize;
        // All emotes share one slot in the default skin, so an animation picks one by attachment
        // name and no skin has to be set.
        d->defaultSkin.Add(slot, std::move(r));
    }
    {
        // Pop in with a small wobble; keeps whichever emote is showing.
        Animation& a = d->AddAnimation(Skeletons::kTransition, 0.3f);
        auto& s = a.AddTimeline(TimelineKind::Scale, bone);
        s.frames = {{0, {0.6f, 0.6f}, Curve::EaseOut()}, {0.15f, {1.2f, 1.2f}, Curve::EaseInOut()}, {0.3f, {1, 1}}};
        auto& r = a.AddTimeline(TimelineKind::Rotate, bone);
        r.frames = {{0, {-15}, Curve::EaseOut()}, {0.15f, {10}, Curve::EaseInOut()}, {0.3f, {0}}};
    }
    const float len = Skeletons::kBeatSeconds * 4;
    for (size_t i = 0; i < names.size(); ++i) {
        // Show the emote and bob on the beat, each with its own tilt.
        Animation& a = d->AddAnimation(names[i], len);
        // This timeline targets the slot, while the two after it target the bone. Its single frame
        // at time 0 has no values; the emote's name goes in `names`.
        auto& at = a.AddTimeline(TimelineKind::Attachment, slot);
        at.frames = {{0, {}}};
        at.names = {names[i]};
        auto& t = a.AddTimeline(TimelineKind::Translate, bone);
        auto& r = a.AddTimeline(TimelineKind::Rotate, bone);
        float tilt = 4.0f + 2.0f * float(i);
        // Nine half-beat keys over four beats. Odd keys are raised by 16 and tilt to alternate
        // sides, even keys are level and down, so key 8 equals key 0. The third emote, i = 2,
        // tilts by 8 at keys 1 and 5 and by -8 at 3 and 7.
        for (int k = 0; k <= 8; ++k) {
            float time = k == 8 ? len : len * float(k) / 8;
            bool up = k % 2 == 1;
            t.frames.emplace_back(time, std::initializer_list<float>{0, up ? 16.f : 0.f}, Curve::EaseInOut());
            r.frames.emplace_back(time, std::initializer_list<float>{k % 4 == 1 ? tilt : k % 4 == 3 ? -tilt : 0},
                                  Curve::EaseInOut());
        }
    }
    return d;
}

}  // namespace

// Makes a new, modifiable skeleton on each call; Get() is the way to the shared ones. A value
// outside the enum gives an empty skeleton.
std::shared_ptr<SkeletonData> Skeletons::Build(Rig rig) {
    switch (rig) {
        case Rig::Head: return BuildHead();
        case Rig::Body: return BuildBody(false);
        case Rig::Hand: return BuildBody(true);
        case Rig::Mouth: return BuildMouth();
        case Rig::Emote: return BuildEmote();
    }
    return std::make_shared<SkeletonData>();
}

std::shared_ptr<const SkeletonData> Skeletons::Get(Rig rig) {
    // Built once each, thread-safe through static initialisation.
    static const std::shared_ptr<const SkeletonData> head = Build(Rig::Head);
    static const std::shared_ptr<const SkeletonData> body = Build(Rig::Body);
    static const std::shared_ptr<const SkeletonData> hand = Build(Rig::Hand);
    static const std::shared_ptr<const SkeletonData> mouth = Build(Rig::Mouth);
    static const std::shared_ptr<const SkeletonData> emote = Build(Rig::Emote);
    switch (rig) {
        case Rig::Head: return head;
        case Rig::Body: return body;
        case Rig::Hand: return hand;
        case Rig::Mouth: return mouth;
        case Rig::Emote: return emote;
    }
    return head;
}

}  // namespace content
