/*
 * Answers ray and point queries by walking a registry of colliders, and turns overlaps into enter,
 * stay and exit callbacks. Colliders join the registry when enabled, so its order is the order of
 * enabling, which decides ties and which collider a point query finds first. Queries filter with
 * Usable and then ask the shape itself. Simulate compares the overlaps it finds with the contacts
 * kept from its previous call, queues the events and delivers them through Notify after the scan.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Screen.h"

namespace engine {

namespace {
// Covers the contacts and the Screen state; the collider registry is not touched here and changes
// only through Register and Unregister.
const ProcessState::Registrar kResetPhysics{ProcessState::Stage::Run, [] {
    Physics2D::ResetContacts();
    Screen::Reset();
}};
}  // namespace

namespace {

std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> list;
    return list;
}

struct Contact {
    // Refs rather than plain pointers, because a contact can outlast its colliders; Simulate
    // checks what they yield before using it.
    Ref<Collider2D> a, b;
    bool seen = false;  // still overlapping in the current pass
};
using PairKey = std::pair<uint64_t, uint64_t>;
std::map<PairKey, Contact>& Contacts() {
    static std::map<PairKey, Contact> c;
    return c;
}
// The index fills the high half and the generation the low one, so the same index with another
// generation is another key: index 3, generation 7 gives 0x0000000300000007.
uint64_t Key(const Collider2D* c) {
    SlotId id = c->Id();
    return (uint64_t(id.index) << 32) | id.generation;
}

// Filter for the queries only. Simulate does not use it, so neither a mask nor queriesHitTriggers
// affects trigger contacts.
bool Usable(const Collider2D* c, LayerMask mask) {
    if (!c->isActiveAndEnabled()) return false;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
    return mask.Contains(c->gameObject()->layer);
}

// A zero vector stays zero instead of dividing by zero, which lets RaycastAll recognise a missing
// direction.
Vec2 Normalized(Vec2 v) {
    float l = v.Length();
    return l > 0 ? v / l : Vec2{};
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool SeparatedOnAxis(const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& q, Vec2 axis) {
    float pmin = Dot(p[0], axis), pmax = pmin, qmin = Dot(q[0], axis), qmax = qmin;
    for (int i = 1; i < 4; ++i) {
        float a = Dot(p[i], axis), b = Dot(q[i], axis);
        pmin = std::min(pmin, a); pmax = std::max(pmax, a);
        qmin = std::min(qmin, b); qmax = std::max(qmax, b);
    }
    // Strict comparisons: shapes that just touch count as overlapping. The axis need not be unit
    // length, since both projections are stretched alike.
    return pmax < qmin || qmax < pmin;
}

// Separating axis test: two convex quads are apart exactly when the normal of some edge, of either
// quad, separates their projections. Hence the edges of both are tried, and one gap is enough to
// stop.
bool QuadQuad(const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& q) {
    for (const auto* poly : {&p, &q})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = (*poly)[(i + 1) % 4] - (*poly)[i];
            Vec2 axis{-e.y, e.x};
            // An edge of zero length has no normal; every projection on it would be 0 and tell
            // nothing.
            if (axis.x == 0 && axis.y == 0) continue;
            if (SeparatedOnAxis(p, q, axis)) return false;
        }
    return true;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point on the segment. For a = (0, 0), b = (4, 0) and p = (6, 3),
    // t = 24 / 16 = 1.5 becomes 1, so the distance is measured to b.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

bool CircleQuad(const CircleCollider2D& c, const BoxCollider2D& b) {
    Vec2 center = c.WorldCenter();
    float r = c.WorldRadius();
    if (r <= 0) return false;
    // Needed before the edge test: the centre of a small circle deep in a large box is farther
    // than r from every edge.
    if (b.OverlapPoint(center)) return true;
    auto q = b.WorldCorners();
    for (int i = 0; i < 4; ++i)
        if (SegmentDistance(center, q[i], q[(i + 1) % 4]) <= r) return true;
    return false;
}

// Calls one handler method on each active component of self's object that implements
// ITriggerHandler2D. The handlers are gathered first and held as Refs, because a callback may
// destroy or disable other components, or destroy the other collider; each is checked again just
// before its turn.
template <class M>
void Notify(Collider2D* self, Collider2D* other, M method) {
    Object* o = self->gameObject();
    if (!o) return;
    std::vector<Ref<Component>> comps;
    for (auto* comp : o->GetComponents<Component>())
        if (dynamic_cast<ITriggerHandler2D*>(comp)) comps.emplace_back(comp);
    Ref<Collider2D> otherAlive(other);
    for (auto& r : comps) {
        Component* comp = r.Get();
        if (!comp || !comp->isActiveAndEnabled() || !otherAlive) continue;
        auto* h = dynamic_cast<ITriggerHandler2D*>(comp);
        GuardHook([&] { (h->*method)(other); });
    }
}

}  // namespace

const std::vector<Collider2D*>& Physics2D::Colliders() { return Registry(); }

void Physics2D::Register(Collider2D* c) {
    auto& r = Registry();
    // A collider listed twice would be reported twice by the queries.
    if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
}
void Physics2D::Unregister(Collider2D* c) { std::erase(Registry(), c); }
void Physics2D::ResetContacts() { Contacts().clear(); }

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    // With unit length, t from the shapes is a distance in world units, and the circle test relies
    // on it.
    Vec2 d = Normalized(direction);
    if (d.x == 0 && d.y == 0) return hits;
    if (!(distance >= 0)) return hits;  // negative or NaN
    for (Collider2D* c : Registry()) {
        if (!Usable(c, mask)) continue;
        float t;
        Vec2 n;
        if (!c->Raycast(origin, d, distance, t, n)) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = origin + d * t;
        h.normal = n;
        h.distance = t;
        // At distance 0 the division would be 0 / 0. Otherwise a hit at 4 of 10 units gives 0.4.
        h.fraction = std::isinf(distance) || distance == 0 ? 0 : t / distance;
        hits.push_back(h);
    }
    // Stable, so hits at equal distance stay in registry order and Raycast returns the collider
    // enabled first.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto all = RaycastAll(origin, direction, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, LayerMask mask) {
    std::vector<RaycastHit2D> hits;
    Vec3 d = ray.direction;
    float len = d.Length();
    if (len == 0 || !(distance >= 0)) return hits;
    d = d / len;
    for (Collider2D* c : Registry()) {
        if (!Usable(c, mask)) continue;
        float z = c->worldZ();
        Vec2 p;
        float t;
        // A ray almost parallel to the plane would make the division by d.z below blow up.
        if (std::fabs(d.z) < 1e-9f) {
            // A ray lying in the plane is a 2D cast within it.
            if (std::fabs(ray.origin.z - z) > 1e-6f) continue;
            Vec2 n;
            if (!c->Raycast(ray.origin.xy(), Normalized(d.xy()), distance, t, n)) continue;
            p = ray.origin.xy() + Normalized(d.xy()) * t;
        } else {
            // Distance at which the ray meets the collider's plane: from z = -10 straight along +z
            // to a collider at z = 0, t = 10. The shape is then tested as a point in that plane.
            t = (z - ray.origin.z) / d.z;
            if (t < 0 || t > distance) continue;
            p = (ray.origin + d * t).xy();
            if (!c->OverlapPoint(p)) continue;
        }
        RaycastHit2D h;
        h.collider = c;
        h.point = p;
        h.normal = {0, 0};
        h.distance = t;
        h.fraction = std::isinf(distance) || distance == 0 ? 0 : t / distance;
        hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, LayerMask mask) {
    auto all = GetRayIntersectionAll(ray, distance, mask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    std::vector<Collider2D*> out;
    auto& r = Registry();
    // Walks backwards, so the collider enabled last comes first; enabling one again moves it to
    // the front of the results.
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (Usable(*it, mask) && (*it)->OverlapPoint(point)) out.push_back(*it);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    auto& r = Registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (Usable(*it, mask) && (*it)->OverlapPoint(point)) return *it;
    return nullptr;
}

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
    Vec2 amin, amax, bmin, bmax;
    a.Bounds(amin, amax);
    b.Bounds(bmin, bmax);
    // Cheap rejection before the exact tests. Touching bounds go on, in line with those tests
    // counting contact as overlap.
    if (amax.x < bmin.x || bmax.x < amin.x || amax.y < bmin.y || bmax.y < amin.y) return false;
    auto* ab = dynamic_cast<const BoxCollider2D*>(&a);
    auto* bb = dynamic_cast<const BoxCollider2D*>(&b);
    auto* ac = dynamic_cast<const CircleCollider2D*>(&a);
    auto* bc = dynamic_cast<const CircleCollider2D*>(&b);
    if (ab && bb) return QuadQuad(ab->WorldCorners(), bb->WorldCorners());
    if (ac && bc) {
        float r = ac->WorldRadius() + bc->WorldRadius();
        return ac->WorldRadius() > 0 && bc->WorldRadius() > 0 &&
               Vec2::Distance(ac->WorldCenter(), bc->WorldCenter()) <= r;
    }
    if (ac && bb) return CircleQuad(*ac, *bb);
    if (bc && ab) return CircleQuad(*bc, *ab);
    // Only boxes and circles are matched; a pair with another kind of shape never overlaps.
    return false;
}

void Physics2D::Simulate() {
    auto& contacts = Contacts();
    // Contacts whose mark is still false after the pair scan have ended.
    for (auto& [k, c] : contacts) c.seen = false;

    struct Event {
        int kind;  // 0 enter, 1 stay, 2 exit
        Ref<Collider2D> a, b;
    };
    std::vector<Event> events;
    const auto cols = Registry();  // copy: callbacks may enable or disable colliders
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D* a = cols[i];
            Collider2D* b = cols[j];
            // At least one side must be a trigger, and colliders of one object never contact each
            // other.
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!Overlaps(*a, *b)) continue;
            // The smaller key goes first, so a pair finds its contact again even if re-enabling
            // has swapped the two in the registry.
            PairKey key = Key(a) < Key(b) ? PairKey{Key(a), Key(b)} : PairKey{Key(b), Key(a)};
            auto it = contacts.find(key);
            if (it == contacts.end()) {
                // Stored as already seen; otherwise the sweep below would end the contact in the
                // pass that began it.
                contacts[key] = Contact{Ref<Collider2D>(a), Ref<Collider2D>(b), true};
                events.push_back({0, Ref<Collider2D>(a), Ref<Collider2D>(b)});
            } else {
                it->second.seen = true;
                events.push_back({1, Ref<Collider2D>(a), Ref<Collider2D>(b)});
            }
        }
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Ended, or one side was switched off or destroyed: a destroyed side
        // gets nothing, a living side hears of it only if the other still lives.
        events.push_back({2, it->second.a, it->second.b});
        // The event above copied the Refs before this destroys the contact; erase hands back the
        // next entry, so the loop must not advance as well.
        it = contacts.erase(it);
    }
    // Delivery waits until the scan and the contact map are finished, so callbacks that change
    // colliders cannot disturb those loops. Enters and stays come in scan order, exits last.
    for (auto& e : events) {
        auto method = e.kind == 0 ? &ITriggerHandler2D::OnTriggerEnter2D
                      : e.kind == 1 ? &ITriggerHandler2D::OnTriggerStay2D
                                    : &ITriggerHandler2D::OnTriggerExit2D;
        if (Collider2D* a = e.a.Get())
            if (Collider2D* b = e.b.Get()) Notify(a, b, method);
        // Both sides are resolved again, since the callbacks just made may have destroyed either
        // one.
        if (Collider2D* b = e.b.Get())
            if (Collider2D* a = e.a.Get()) Notify(b, a, method);
    }
}

}  // namespace engine
