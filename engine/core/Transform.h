// Placement of an object in its parent's space. Rotation is kept as Euler
// angles (degrees) so that tweens can turn past 360 without wrapping; world
// values are derived by walking the parents (scale is treated per axis, as a
// 2D game needs, so zero-scale parents never produce NaNs).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* gameObject() const { return owner_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;

    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) {
        if (p == localPos_) return;
        localPos_ = p;
        Touch();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { SetEuler(e); }
    Quat localRotation() const { return rotation_; }
    void SetLocalRotation(Quat q) { SetEuler(q.ToEuler()); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Touch();
    }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 world) { SetRotation(Quat::Euler(world)); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    // The same for several points in one walk up the parents (a renderer
    // places a picture by three of them), with the same results.
    void TransformPoints(Vec3* points, size_t count) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Moves this object under `parent` (nullptr: to the scene root). With
    // worldPositionStays the world placement is kept, otherwise the local
    // values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    // Moves on whenever this transform's local values or its parent change.
    uint64_t stamp() const { return stamp_; }
    // The latest stamp along this transform and its parents: a world-space
    // value worked out from the chain is stale once this moves on.
    uint64_t ChainStamp() const;

private:
    // The rotation is kept beside the angles, so placing a point costs no
    // sines; unturned transforms skip the rotation altogether.
    void SetEuler(Vec3 e) {
        if (e == localEuler_) return;
        localEuler_ = e;
        rotation_ = Quat::Euler(e);
        turned_ = !(e == Vec3{});
        Touch();
    }
    void Touch() { stamp_ = ++lastStamp_; }

    Object* owner_;
    Vec3 localPos_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Quat rotation_{};
    bool turned_ = false;
    uint64_t stamp_ = 0;
    static inline uint64_t lastStamp_ = 0;
};

}  // namespace engine
