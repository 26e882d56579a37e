/*
 * Builds a skeleton description, looks its parts up by name and checks it as a whole. Slots, skin
 * entries and timelines refer to bones and slots by index; the builders only append, so an index
 * they return keeps its meaning. Lookups are linear scans that return the first match. Validate
 * repeats the builders' parent and bone checks because the vectors are public and can be filled
 * directly.
 */
#include "engine/skeleton/SkeletonData.h"

#include <fmt/format.h>

namespace engine {

const RegionAttachment* Skin::Find(int slot, std::string_view attachmentName) const {
    for (auto& [s, a] : entries)
        if (s == slot && a.name == attachmentName) return &a;
    return nullptr;
}

int SkeletonData::AddBone(BoneData bone) {
    // One root, then every bone under an earlier one, so a single pass in
    // index order poses parents before children.
    bool ok = bones.empty() ? bone.parent == -1 : (bone.parent >= 0 && bone.parent < int(bones.size()));
    // With two bones stored, parent 1 passes and parent 2 does not; a refused bone leaves the list
    // unchanged.
    if (!ok) return -1;
    bones.push_back(std::move(bone));
    return int(bones.size()) - 1;
}

int SkeletonData::AddSlot(SlotData slot) {
    if (slot.bone < 0 || slot.bone >= int(bones.size())) return -1;
    slots.push_back(std::move(slot));
    return int(slots.size()) - 1;
}

Skin& SkeletonData::AddSkin(std::string skinName) {
    // The returned reference points into the vector, so a later AddSkin may reallocate and
    // invalidate it: fill one skin before adding the next.
    Skin& s = skins.emplace_back();
    s.name = std::move(skinName);
    return s;
}

Animation& SkeletonData::AddAnimation(std::string animName, float duration) {
    Animation& a = animations.emplace_back();
    a.name = std::move(animName);
    a.duration = duration;
    return a;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (auto& s : skins)
        if (s.name == skinName) return &s;
    // Tried last, so an added skin that shares the default's name wins over it.
    if (skinName == defaultSkin.name) return &defaultSkin;
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animName) const {
    for (auto& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

std::string SkeletonData::Validate() const {
    // Bone 0 must have parent -1; bone 2 may have parent 0 or 1, while 2 or -1 fails.
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= int(i) || bones[i].parent < -1 || (i > 0 && bones[i].parent < 0))
            return fmt::format("bone '{}' has a bad parent", bones[i].name);
    for (auto& s : slots)
        if (s.bone < 0 || s.bone >= int(bones.size()))
            return fmt::format("slot '{}' has a bad bone", s.name);
    auto checkSkin = [&](const Skin& skin) -> std::string {
        for (auto& [slot, a] : skin.entries)
            if (slot < 0 || slot >= int(slots.size()))
                return fmt::format("skin '{}' refers to a bad slot", skin.name);
        return {};
    };
    if (auto e = checkSkin(defaultSkin); !e.empty()) return e;
    for (auto& s : skins)
        if (auto e = checkSkin(s); !e.empty()) return e;
    for (auto& a : animations) {
        // Negated so that a NaN duration fails too.
        if (!(a.duration >= 0)) return fmt::format("animation '{}' has a bad duration", a.name);
        for (auto& t : a.timelines) {
            bool slotTarget = t.kind == TimelineKind::Attachment || t.kind == TimelineKind::Color;
            // Attachment and color timelines index slots, the other kinds bones.
            int limit = int(slotTarget ? slots.size() : bones.size());
            if (t.target < 0 || t.target >= limit)
                return fmt::format("animation '{}' has a timeline with a bad target", a.name);
            // Keys may share a time; only a step backwards is refused.
            for (size_t k = 1; k < t.frames.size(); ++k)
                if (t.frames[k].time < t.frames[k - 1].time)
                    return fmt::format("animation '{}' has keys out of order", a.name);
            if (t.kind == TimelineKind::Attachment && t.names.size() != t.frames.size())
                return fmt::format("animation '{}' has an attachment timeline without names", a.name);
        }
    }
    return {};
}

}  // namespace engine
