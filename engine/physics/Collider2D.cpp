/*
 * Tests points and rays against boxes and circles in world space and gives their bounds. Box tests
 * work on the four corners from WorldCorners, circle tests on WorldCenter and WorldRadius; nothing
 * is cached, so each call follows the current transform. Enabling a collider enters it in the
 * registry of Physics2D and disabling takes it out.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float Collider2D::worldZ() const { return transform().position().z; }

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

// ---- box -------------------------------------------------------------------

std::array<Vec2, 4> BoxCollider2D::WorldCorners() const {
    const Transform& t = transform();
    Vec2 h = size * 0.5f;
    auto p = [&](float x, float y) { return t.TransformPoint(Vec3(offset.x + x, offset.y + y, 0)).xy(); };
    return {p(-h.x, -h.y), p(h.x, -h.y), p(h.x, h.y), p(-h.x, h.y)};
}

bool BoxCollider2D::OverlapPoint(Vec2 w) const {
    auto c = WorldCorners();
    // Inside a convex quad: on the same side of every edge (either winding).
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        // For the square (0,0)-(1,1), the point (2, 0.5) gives -1 at the right edge and 2 at the
        // left, so it is outside. Values within 1e-6 set neither flag, which keeps points on an
        // edge inside.
        float s = Cross(c[(i + 1) % 4] - c[i], w - c[i]);
        if (s > 1e-6f) pos = true;
        if (s < -1e-6f) neg = true;
    }
    if (pos && neg) return false;
    // A collapsed box (zero size or scale) contains nothing.
    float area = Cross(c[1] - c[0], c[3] - c[0]);
    return std::fabs(area) > 1e-12f;
}

bool BoxCollider2D::Raycast(Vec2 o, Vec2 d, float maxT, float& tOut, Vec2& nOut) const {
    if (OverlapPoint(o)) {
        tOut = 0;
        // No edge was crossed, so the normal simply faces back along the ray.
        nOut = -d;
        return true;
    }
    auto c = WorldCorners();
    Vec2 center = (c[0] + c[2]) * 0.5f;
    bool found = false;
    float best = maxT;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i], e = c[(i + 1) % 4] - c[i];
        float den = Cross(d, e);
        if (std::fabs(den) < 1e-12f) continue;  // parallel to the edge
        Vec2 ao = a - o;
        // Solves o + d * t = a + e * u: crossing with e removes u, crossing with d removes t. u in
        // [0, 1] means the hit lies on the edge itself.
        float t = Cross(ao, e) / den;
        float u = Cross(ao, d) / den;
        if (t < 0 || t > best || u < 0 || u > 1) continue;
        // Lowering the limit leaves only nearer edges able to replace this hit.
        best = t;
        found = true;
        Vec2 n{e.y, -e.x};
        // A mirrored box winds the other way, so the outward side is found from the centre rather
        // than from corner order.
        if (Dot(n, (a + e * 0.5f) - center) < 0) n = -n;
        float len = n.Length();
        nOut = len > 0 ? n / len : Vec2{};
    }
    if (found) tOut = best;
    return found;
}

void BoxCollider2D::Bounds(Vec2& mn, Vec2& mx) const {
    auto c = WorldCorners();
    mn = mx = c[0];
    for (auto& p : c) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
}

// ---- circle ----------------------------------------------------------------

Vec2 CircleCollider2D::WorldCenter() const { return transform().TransformPoint(Vec3(offset)).xy(); }

float CircleCollider2D::WorldRadius() const {
    Vec3 s = transform().lossyScale();
    // The shape stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 w) const {
    float r = WorldRadius();
    return r > 0 && Vec2::Distance(w, WorldCenter()) <= r;
}

bool CircleCollider2D::Raycast(Vec2 o, Vec2 d, float maxT, float& tOut, Vec2& nOut) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    if (r <= 0) return false;
    Vec2 m = o - c;
    float cc = Dot(m, m) - r * r;
    if (cc <= 0) {
        tOut = 0;
        nOut = -d;
        return true;
    }
    float b = Dot(m, d);  // d is unit length
    float disc = b * b - cc;
    // From outside, b > 0 means the ray leads away from the centre; a negative disc means its line
    // misses.
    if (b > 0 || disc < 0) return false;
    // The smaller root is the entry. From (-3, 0) along (1, 0) to a unit circle at the origin, b =
    // -3, cc = 8, disc = 1 and t = 2.
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) return false;
    tOut = t;
    Vec2 p = o + d * t;
    nOut = (p - c) / r;
    return true;
}

void CircleCollider2D::Bounds(Vec2& mn, Vec2& mx) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    mn = {c.x - r, c.y - r};
    mx = {c.x + r, c.y + r};
}

}  // namespace engine
