/*
 * Works out world position, rotation and scale on demand by walking up the parents, and converts
 * world values to local ones when they are set. The hierarchy itself belongs to the owning
 * objects, so parent, child and sibling calls go through owner_. A local point is scaled, then
 * turned, then moved; the inverse undoes these steps in the opposite order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Division that treats a zero axis as "no information" rather than infinity.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vec3 SafeDiv(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& c = owner_->children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->transform();
}

// Takes one name per step: "a/b" goes to child a, then to its child b. The first sibling with a
// matching name wins and there is no backtracking, so a later sibling called a is not searched for
// b.
Transform* Transform::Find(std::string_view path) const {
    const Object* cur = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Object* next = nullptr;
        for (auto& ch : cur->children())
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return &const_cast<Object*>(cur)->transform();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPos_;
    // localPos_ is in the parent's space, so the parent maps it; this transform's own scale and
    // turn do not move its origin.
    return p->TransformPoint(localPos_);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // With scale (2,1,1), no turn and local position (5,0,0), the point (1,0,0) becomes (2,0,0)
    // and then (7,0,0) in the parent's space.
    Vec3 v = Vec3::Scale(localScale_, local);
    if (turned_) v = rotation_.Rotate(v);
    v = v + localPos_;
    const Transform* p = parent();
    return p ? p->TransformPoint(v) : v;
}

void Transform::TransformPoints(Vec3* points, size_t count) const {
    // Takes the whole array through one level before going up to the next, so a parent is looked
    // up once rather than once per point. The points are overwritten in place.
    for (const Transform* t = this; t; t = t->parent())
        for (size_t i = 0; i < count; ++i) {
            Vec3 v = Vec3::Scale(t->localScale_, points[i]);
            if (t->turned_) v = t->rotation_.Rotate(v);
            points[i] = v + t->localPos_;
        }
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    // The ancestors are undone first, from the root down, which leaves the point in the parent's
    // space.
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = inParent - localPos_;
    if (turned_) v = rotation_.Inverse().Rotate(v);
    // An axis with scale 0 yields 0, as its original coordinate cannot be recovered.
    return SafeDiv(v, localScale_);
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * rotation_ : rotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left; swapping the
    // factors would give another turn.
    Quat local = p ? p->rotation().Inverse() * world : world;
    SetEuler(local.ToEuler());
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Scales multiply axis by axis and rotations are ignored, so the result is approximate under a
    // turned child of an unevenly scaled parent.
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A cycle would make the walks up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;  // no cycles
    // The world values depend on the old parents, so they must be read before Reparent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    const Transform* oldParent = parent();
    Quat oldParentRot = oldParent ? oldParent->rotation() : Quat::Identity();
    owner_->Reparent(newParent ? newParent->gameObject() : nullptr);
    Touch();
    if (worldPositionStays) {
        Transform* p = parent();
        Quat newParentRot = p ? p->rotation() : Quat::Identity();
        // Same parent orientation: keep the Euler angles as written (a 1080
        // degree spin stays a 1080 degree spin).
        bool sameTurn = oldParentRot.x == newParentRot.x && oldParentRot.y == newParentRot.y &&
                        oldParentRot.z == newParentRot.z && oldParentRot.w == newParentRot.w;
        if (p) {
            SetLocalPosition(p->InverseTransformPoint(wp));
            if (!sameTurn) SetEuler((p->rotation().Inverse() * wr).ToEuler());
            // A world scale of 6 under a parent scale of 2 becomes a local 3.
            SetLocalScale(SafeDiv(ws, p->lossyScale()));
        } else {
            SetLocalPosition(wp);
            if (!sameTurn) SetEuler(wr.ToEuler());
            SetLocalScale(ws);
        }
    }
}

int Transform::GetSiblingIndex() const { return owner_->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->MoveToSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_->MoveToSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_->MoveToSiblingIndex(0); }

// Returns the largest stamp from here up to the root, so a newer stamp on an ancestor also shows
// in its descendants: 4 here and 9 on the parent gives 9.
uint64_t Transform::ChainStamp() const {
    uint64_t s = 0;
    for (const Transform* t = this; t; t = t->parent()) s = std::max(s, t->stamp_);
    return s;
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace engine
