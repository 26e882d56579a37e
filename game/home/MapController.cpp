/*
 * Keeps the usable region, the monster limit and the area covers in step with the areas opened in
 * DataUser. UnlockMap takes the coins, opens the area and any corner it completes, then calls
 * RefeshMap, which recomputes the region and removes covers. Start delays the first refresh by a
 * second, and EnsureRegion supplies the region to callers that need it sooner.
 * GetPositionIndiseBound clamps positions to the region as last computed.
 */
#include "game/home/MapController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/builder/ModelController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Find.h"
#include "game/data/DataUser.h"

namespace {
struct EdgeGrowth {
    map dir;
    engine::Vec2 centre, size;
};
// What each open edge adds to the region; corners add nothing.
constexpr EdgeGrowth kEdges[] = {
    {map::top, {0, 5}, {0, 10}},
    {map::bottom, {0, -4.5f}, {0, 8.5f}},
    {map::left, {-5, 0}, {10, 0}},
    {map::right, {5, 0}, {10, 0}},
};
// Without a user every area counts as closed, which leaves the starting region.
bool IsOpen(const DataUser* u, map m) { return u && u->IsUnlockMap(m); }
void Open(DataUser* u, map m) {
    if (u && !u->IsUnlockMap(m)) u->UnlockMap(m);
}
}  // namespace

void MapController::SetMaxCharacter(int value) {
    maxCharacter = value;
    if (onMaxCharacter) onMaxCharacter(value);
}

void MapController::Start() {
    engine::Ref<MapController> self(this);
    EventDispatcher::Instance()->PostEvent(EventID::CheckAvailableUnlockMap);
    engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (MapController* m = self.Get()) m->RefeshMap();
        },
        true)
        .SetLink(gameObject());
}

engine::Vec3 MapController::PositionInsideBound(engine::Vec3 position) { return GetPositionIndiseBound(position); }

void MapController::UnlockMap(int mapDir, float unlockCost, const std::function<void(bool)>& unlockMapCallback) {
    DataUser* u = FindUser();
    // Written as a negated comparison so that a NaN price or balance is refused too.
    if (!u || mapDir < 0 || mapDir > static_cast<int>(map::topleft) || !(u->GetCoin() >= unlockCost)) {
        if (unlockMapCallback) unlockMapCallback(false);
        return;
    }
    // A second purchase of an open area would take the coins for nothing.
    if (u->IsUnlockMap(static_cast<map>(mapDir))) {
        if (unlockMapCallback) unlockMapCallback(false);
        return;
    }
    // The order matters: corners are opened before the refresh so their covers go as well, and the
    // callback comes last so it sees the new coins and region.
    u->UpdateCoin(-unlockCost);
    u->UnlockMap(static_cast<map>(mapDir));
    CheckUnlockCorner(mapDir);
    RefeshMap();
    if (unlockMapCallback) unlockMapCallback(true);
}

// A corner opens free of charge once both edges beside it are open. The given edge is taken as
// open, so only its neighbours are tested: buying top while left is open also opens topleft.
// Passing a corner does nothing.
void MapController::CheckUnlockCorner(int mapdir) {
    DataUser* u = FindUser();
    if (!u) return;
    switch (static_cast<map>(mapdir)) {
        case map::top:
            if (IsOpen(u, map::left)) Open(u, map::topleft);
            if (IsOpen(u, map::right)) Open(u, map::topRight);
            break;
        case map::bottom:
            if (IsOpen(u, map::left)) Open(u, map::bottomLeft);
            if (IsOpen(u, map::right)) Open(u, map::bottomRight);
            break;
        case map::left:
            if (IsOpen(u, map::top)) Open(u, map::topleft);
            if (IsOpen(u, map::bottom)) Open(u, map::bottomLeft);
            break;
        case map::right:
            if (IsOpen(u, map::top)) Open(u, map::topRight);
            if (IsOpen(u, map::bottom)) Open(u, map::bottomRight);
            break;
        default: break;
    }
}

void MapController::ComputeRegion() {
    const DataUser* u = FindUser();
    // The starting region gives one share of places and each open edge in mapUnlocks adds another,
    // so two open edges give three shares.
    int places = kPlacesPerEdge;
    engine::Vec2 c{0, 0.5f}, b{10, 9};
    for (const MapUnlock& m : mapUnlocks) {
        if (!IsOpen(u, m.mapDir)) continue;
        for (const EdgeGrowth& e : kEdges)
            if (e.dir == m.mapDir) {
                // With only top open, centre y goes from 0.5 to 5.5 and height from 9 to 19, so
                // the range -4 to 5 becomes -4 to 15.
                c = c + e.centre;
                b = b + e.size;
                places += kPlacesPerEdge;
            }
    }
    center = c;
    bound = b;
    // Set before the limit is announced, so a listener that calls EnsureRegion does not start the
    // computation again.
    regionKnown_ = true;
    SetMaxCharacter(places);
}

void MapController::EnsureRegion() {
    if (!regionKnown_) ComputeRegion();
}

void MapController::RefeshMap() {
    ComputeRegion();
    const DataUser* u = FindUser();
    for (const MapUnlock& m : mapUnlocks) {
        engine::Object* cover = m.go.Get();
        // Covers already hidden are skipped, so an area bursts at most once while its cover stays
        // hidden.
        if (!cover || !IsOpen(u, m.mapDir) || !cover->activeSelf()) continue;
        cover->SetActive(false);
        // The first refresh removes the covers of areas opened earlier without a burst; only later
        // ones are celebrated.
        if (coversShown_) Burst(cover->transform().position());
    }
    coversShown_ = true;
}

void MapController::Burst(engine::Vec3 at) {
    if (burstSprite.empty()) return;
    engine::Object* burst = engine::Object::Create("AreaBurst");
    burst->transform().SetPosition({at.x, at.y, 0});
    constexpr int kSparks = 14;
    for (int i = 0; i < kSparks; ++i) {
        engine::Object* spark = engine::Object::Create("Spark", burst);
        // A fixed scatter: a ring of sparks at two radii.
        const float a = 6.2831853f * static_cast<float>(i) / kSparks;
        const float r = i % 2 ? 3.2f : 1.8f;
        spark->transform().SetLocalPosition({std::cos(a) * r, std::sin(a) * r, 0});
        spark->transform().SetLocalScale({0, 0, 1});
        auto* sr = spark->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(burstSprite);
        sr->sortingOrder = 900;
        // Each spark grows from 0 to 1.6 and back in 0.6 seconds. The last of the 14 starts at
        // 0.26 and ends at 0.86, before the whole burst is destroyed at 1.2.
        engine::DOScale(spark->transform(), 1.6f, 0.3f)
            .SetDelay(0.02f * static_cast<float>(i))
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetLink(spark);
    }
    engine::Ref<engine::Object> ref(burst);
    engine::Tweens::DelayedCall(1.2f, [ref] {
        if (engine::Object* o = ref.Get()) engine::Destroy(o);
    }).SetLink(burst);
}

engine::Vec3 MapController::GetPositionIndiseBound(engine::Vec3 pos) const {
    auto pull = [](float v, float mid, float half) {
        // NaN would pass through clamp unchanged, so it becomes the middle; an infinite value goes
        // to the edge on its side.
        if (!std::isfinite(v)) return std::isnan(v) ? mid : (v > 0 ? mid + half : mid - half);
        return std::clamp(v, mid - half, mid + half);
    };
    // Half sizes are measured from the centre: in the starting region, 10 wide around 0, an x of
    // 12 becomes 5. The z value is left as given.
    return {pull(pos.x, center.x, bound.x / 2), pull(pos.y, center.y, bound.y / 2), pos.z};
}
