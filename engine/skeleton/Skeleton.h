// A posed instance of a SkeletonData: current bone and slot values, the skin,
// a whole-skeleton tint and flip, world transforms and the draw list the
// renderer consumes.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    // Current local pose (parent space).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world;  // skeleton space -> set by UpdateWorldTransform
};

struct Slot {
    const RegionAttachment* attachment = nullptr;  // nullptr: nothing drawn
    Color color = Color::White();
};

// One picture to draw. `quad` maps the picture's unit square ((0,0) its
// bottom-left, (1,1) its top-right, y up) into skeleton space; the renderer
// multiplies in the owning object's transform.
struct DrawItem {
    std::string_view picture;  // owned by the SkeletonData
    Affine2 quad;
    Color color;  // skeleton tint * slot colour * attachment colour
    Vec2 size;    // picture size in skeleton units
    int slot = -1;

    // World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> Corners() const {
        return {quad.Apply({0, 0}), quad.Apply({1, 0}), quad.Apply({1, 1}), quad.Apply({0, 1})};
    }
};

struct DrawList {
    std::vector<DrawItem> items;  // back to front
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    // Switches skin by name ("default" for the default skin alone). Slots that
    // show an attachment take the new skin's attachment of the same name.
    // Unknown name: logged as a warning, skin unchanged, returns false.
    bool SetSkin(std::string_view skinName);
    // The skin in use, nullptr for none (default skin only).
    const Skin* skin() const { return skin_; }
    std::string_view skinName() const { return skin_ ? std::string_view(skin_->name) : std::string_view(); }

    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Attachment `name` of a slot in the current skin, else in the default skin.
    const RegionAttachment* GetAttachment(int slot, std::string_view attachmentName) const;
    // Shows attachment `name` on the slot ("" hides it); false when unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(std::string_view boneName);
    const Bone* FindBone(std::string_view boneName) const;

    // Whole-skeleton placement in its object's space and tint.
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool flipX = false;
    Color color = Color::White();

    // Computes every bone's world affine (parents first) and rebuilds the
    // draw list. Fully transparent slots are left out.
    void UpdateWorldTransform();
    const DrawList& drawList() const { return drawList_; }

private:
    friend class AnimationState;
    void ResolveSetupAttachments();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    std::vector<const RegionAttachment*> setupAttachments_;  // per slot, for the current skin
    DrawList drawList_;
};

}  // namespace engine
