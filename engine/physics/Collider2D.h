// 2D colliders: shapes in the object's xy plane placed by its world
// transform (position, rotation and scale of every parent). A box under a
// rotated, unevenly scaled parent becomes a parallelogram, and is tested as
// one. Triggers report contacts to the components of both objects.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

// Implemented by components that want trigger contacts of their object's
// colliders (either side of the contact).
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

class Collider2D : public Component {
public:
    Vec2 offset{};
    bool isTrigger = false;

    // The object's plane (world z of its transform).
    float worldZ() const;
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // Entry distance of the segment origin + dir * t, t in [0, maxT]; a start
    // inside gives 0. Returns false on a miss. `normal` points out of the shape.
    virtual bool Raycast(Vec2 origin, Vec2 dir, float maxT, float& t, Vec2& normal) const = 0;
    // World-space bounds (min, max).
    virtual void Bounds(Vec2& min, Vec2& max) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    // Corners in world space: bottom-left, bottom-right, top-right, top-left
    // of the local box (counter-clockwise unless mirrored by a negative scale).
    std::array<Vec2, 4> WorldCorners() const;
    bool OverlapPoint(Vec2 world) const override;
    bool Raycast(Vec2 origin, Vec2 dir, float maxT, float& t, Vec2& normal) const override;
    void Bounds(Vec2& min, Vec2& max) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Vec2 WorldCenter() const;
    // Scaled by the larger of the object's world x and y scale.
    float WorldRadius() const;
    bool OverlapPoint(Vec2 world) const override;
    bool Raycast(Vec2 origin, Vec2 dir, float maxT, float& t, Vec2& normal) const override;
    void Bounds(Vec2& min, Vec2& max) const override;
};

}  // namespace engine
