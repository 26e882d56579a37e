// A tiny rig shared by the skeleton tests: root -> arm -> hand, one slot on
// the hand, two skins and a handful of one-property animations.
#pragma once

#include <memory>

#include "engine/skeleton/SkeletonData.h"

namespace testrig {

inline std::shared_ptr<engine::SkeletonData> Make() {
    using namespace engine;
    auto d = std::make_shared<SkeletonData>();
    d->name = "rig";
    int root = d->AddBone({"root"});
    int arm = d->AddBone({"arm", root, 10, 0, 0, 1, 1, 10});
    int hand = d->AddBone({"hand", arm, 10, 0, 0, 1, 1, 4});
    int slot = d->AddSlot({"hand", hand, "glove", Color::White()});
    d->defaultSkin.Add(slot, {"glove", "glove/default", 8, 4});
    d->AddSkin("red").Add(slot, {"glove", "glove/red", 8, 4});
    d->AddSkin("blue").Add(slot, {"glove", "glove/blue", 8, 4});
    d->defaultSkin.Add(slot, {"fist", "glove/fist", 6, 6});

    // Arm rotates 0 -> 90 over 1 s.
    auto& swing = d->AddAnimation("swing", 1.0f);
    auto& r = swing.AddTimeline(TimelineKind::Rotate, arm);
    r.frames = {{0, {0}}, {1, {90}}};
    // Root moves up 0 -> 10 over 0.5 s.
    auto& hop = d->AddAnimation("hop", 0.5f);
    auto& t = hop.AddTimeline(TimelineKind::Translate, root);
    t.frames = {{0, {0, 0}}, {0.5f, {0, 10}}};
    // Root x holds 0 then jumps to 8 at 0.5 s; the slot turns into a fist.
    auto& step = d->AddAnimation("step", 1.0f);
    auto& s = step.AddTimeline(TimelineKind::Translate, root);
    s.frames = {{0, {0, 0}, Curve::Stepped()}, {0.5f, {8, 0}}};
    auto& at = step.AddTimeline(TimelineKind::Attachment, slot);
    at.frames = {{0, {}}, {0.5f, {}}};
    at.names = {"glove", "fist"};
    // Hand fades out and scales up.
    auto& fade = d->AddAnimation("fade", 1.0f);
    auto& c = fade.AddTimeline(TimelineKind::Color, slot);
    c.frames = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    auto& sc = fade.AddTimeline(TimelineKind::Scale, hand);
    sc.frames = {{0, {1, 1}}, {1, {3, 3}}};
    return d;
}

}  // namespace testrig
