// Queries against the enabled 2D colliders of active objects, and the
// per-frame trigger pass. Queries hit triggers too (queriesHitTriggers).
//
//   if (auto hit = Physics2D::Raycast(from, {0, -1}, 10, LayerMask::Of(8)))
//       Land(hit.point, hit.collider);
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"

namespace engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;  // along the ray (for ray intersections: the 3D distance)
    float fraction = 0;  // distance / the query's max distance (0 when unlimited)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static inline bool queriesHitTriggers = true;

    // The first collider along the ray; a ray that starts inside a collider
    // hits it at distance 0. A zero direction finds nothing.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask layerMask = LayerMask::All());
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                LayerMask layerMask = LayerMask::All());
    // A 3D ray (a camera's pointer ray) against the colliders, each in its own
    // z plane; nearest first.
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = kInfinity,
                                                           LayerMask layerMask = LayerMask::All());
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity,
                                           LayerMask layerMask = LayerMask::All());
    // A collider containing the point (the most recently enabled one first).
    static Collider2D* OverlapPoint(Vec2 point, LayerMask layerMask = LayerMask::All());
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask layerMask = LayerMask::All());
    // Shapes overlap (touching edges count as overlapping).
    static bool Overlaps(const Collider2D& a, const Collider2D& b);

    // One trigger pass: enter for pairs that started to overlap since the last
    // pass, stay for those that still do, exit for those that stopped (or
    // whose collider was switched off). A pair needs at least one trigger.
    static void Simulate();
    // Enabled colliders of active objects, in enable order.
    static const std::vector<Collider2D*>& Colliders();
    // Tests: forget trigger contacts.
    static void ResetContacts();

private:
    friend class Collider2D;
    static void Register(Collider2D* c);
    static void Unregister(Collider2D* c);
};

}  // namespace engine
