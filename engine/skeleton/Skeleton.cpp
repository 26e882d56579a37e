/*
 * Holds the current pose of one skeleton and turns it into world transforms and a draw list. Setup
 * values are copied from the shared data, callers or AnimationState then change bones and slots,
 * and UpdateWorldTransform must run afterwards, since the draw list is a snapshot that does not
 * follow later changes. Attachments are found through the skin in use first, then the default
 * skin.
 */
#include "engine/skeleton/Skeleton.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    // Needs slots_ sized, and must precede SetToSetupPose, which copies the pointers resolved
    // here.
    ResolveSetupAttachments();
    SetToSetupPose();
    drawList_.items.reserve(slots_.size());
    UpdateWorldTransform();
}

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (skin_)
        if (auto* a = skin_->Find(slot, attachmentName)) return a;
    return data_->defaultSkin.Find(slot, attachmentName);
}

// Caches the name lookups, since SetSlotsToSetupPose runs on every AnimationState::Apply. It has
// to be repeated whenever skin_ changes.
void Skeleton::ResolveSetupAttachments() {
    setupAttachments_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        setupAttachments_[i] = GetAttachment(int(i), data_->slots[i].attachment);
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* next = data_->FindSkin(skinName);
    if (!next) {
        Log::Warning(fmt::format("Skeleton '{}': no skin named '{}'", data_->name, skinName));
        return false;
    }
    // The default skin is stored as null because GetAttachment falls back to it anyway.
    if (next == &data_->defaultSkin) next = nullptr;
    skin_ = next;
    // Runs after skin_ is set so lookups see the new skin. A slot whose attachment is in neither
    // skin becomes empty.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (auto* cur = slots_[i].attachment) slots_[i].attachment = GetAttachment(int(i), cur->name);
    ResolveSetupAttachments();
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_->bones[i];
        Bone& b = bones_[i];
        b.x = d.x; b.y = d.y; b.rotation = d.rotation; b.scaleX = d.scaleX; b.scaleY = d.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = setupAttachments_[i];
        slots_[i].color = data_->slots[i].color;
    }
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    int s = data_->FindSlot(slotName);
    if (s < 0) return false;
    if (attachmentName.empty()) {
        slots_[size_t(s)].attachment = nullptr;
        return true;
    }
    auto* a = GetAttachment(s, attachmentName);
    if (!a) return false;
    slots_[size_t(s)].attachment = a;
    return true;
}

Bone* Skeleton::FindBone(std::string_view boneName) {
    int i = data_->FindBone(boneName);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

const Bone* Skeleton::FindBone(std::string_view boneName) const {
    int i = data_->FindBone(boneName);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

void Skeleton::UpdateWorldTransform() {
    const Affine2 root = Affine2::Translate(x, y) * Affine2::Scale(flipX ? -scaleX : scaleX, scaleY);
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Affine2 local = Affine2::TRS(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        // A parent must have a lower index than its children, or its world transform here would
        // still be the one from the previous pass.
        int p = data_->bones[i].parent;
        b.world = (p < 0 ? root : bones_[size_t(p)].world) * local;
    }
    drawList_.items.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        const RegionAttachment* a = s.attachment;
        if (!a) continue;
        Color c = color * s.color * a->color;
        if (c.a <= 0) continue;
        // unit square -> picture pixels around the pivot -> bone space.
        Affine2 place = Affine2::TRS(a->x, a->y, a->rotation, a->scaleX, a->scaleY) *
                        Affine2{a->width, 0, 0, a->height, -a->pivot.x * a->width, -a->pivot.y * a->height};
        DrawItem item;
        item.picture = a->picture;
        // With width 100 and pivot.x 0.5, place first takes unit x 0 to -50 and 1 to 50, then
        // applies the attachment's own offset, rotation and scale.
        item.quad = bones_[size_t(data_->slots[i].bone)].world * place;
        item.color = c;
        item.size = {a->width, a->height};
        item.slot = int(i);
        drawList_.items.push_back(item);
    }
}

}  // namespace engine
