// Shared, immutable description of a skeleton: bones, slots in draw order,
// region attachments grouped into skins, and animations. Many Skeleton
// instances share one SkeletonData through a shared_ptr.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/Animation.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // always a lower index than the bone itself
    // Setup pose, in the parent's space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;  // along the local x axis; for tools and debug drawing
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment name, "" for none
    Color color = Color::White();
};

// A picture placed relative to its bone.
struct RegionAttachment {
    std::string name;     // the name slots and timelines refer to
    std::string picture;  // sprite name the renderer looks up
    float width = 0, height = 0;  // picture size in skeleton units
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // in bone space
    // Point of the picture that sits at (x, y): 0..1 from its bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
};

struct Skin {
    std::string name;
    std::vector<std::pair<int, RegionAttachment>> entries;  // (slot, attachment)

    void Add(int slot, RegionAttachment attachment) { entries.emplace_back(slot, std::move(attachment)); }
    const RegionAttachment* Find(int slot, std::string_view name) const;
};

class SkeletonData {
public:
    std::string name;
    // Format version of the data, bumped when the meaning of a field changes.
    int version = 1;
    std::vector<BoneData> bones;  // parents first
    std::vector<SlotData> slots;  // setup draw order, back to front
    Skin defaultSkin{"default", {}};
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    // Builders. AddBone rejects (returns -1) a parent that is not yet added.
    int AddBone(BoneData bone);
    int AddSlot(SlotData slot);
    Skin& AddSkin(std::string skinName);
    Animation& AddAnimation(std::string animName, float duration);

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    // Named skin; "default" gives the default skin. nullptr when unknown.
    const Skin* FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animName) const;

    // Checks indices and key order; returns "" when sound, else the first problem.
    std::string Validate() const;
};

}  // namespace engine
