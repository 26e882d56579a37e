// The party map's areas: which are open, the region monsters may stand in
// (its centre and size) and how many monsters the map holds. The centre is
// open from the start; each bought edge widens the region and adds five
// places; a corner opens by itself once both of its edges are open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/builder/IPartyMapBounds.h"
#include "game/core/MonoSingleton.h"
#include "game/data/map.h"

class MapController : public Pylo::Runtime::MonoSingleton<MapController>, public IPartyMapBounds {
public:
    struct MapUnlock {
        map mapDir = map::center;
        engine::Ref<engine::Object> go;  // covers the area while it is locked
    };

    engine::Vec2 center{0, 0.5f};
    engine::Vec2 bound{10, 9};  // full width and height of the open region
    std::vector<MapUnlock> mapUnlocks;
    int maxCharacter = 5;
    // Told the new capacity whenever it is set (the map screen's counter).
    std::function<void(int)> onMaxCharacter;
    // Sparkles where a veil lifts once the map is open (a bought edge and
    // the corners it completes); none when empty.
    std::string burstSprite;

    static constexpr int kPlacesPerEdge = 5;

    engine::Vec2 Center() const { return center; }
    engine::Vec2 Bound() const { return bound; }
    int MaxCharacter() const { return maxCharacter; }
    void SetMaxCharacter(int value);

    // Buys the area when the player has the coins: pays, opens it and the
    // corners it completes, recomputes the region; `unlockMapCallback` hears
    // whether it was bought.
    void UnlockMap(int mapDir, float unlockCost, const std::function<void(bool)>& unlockMapCallback);
    // Opens the corners that the newly opened edge `mapdir` completes.
    void CheckUnlockCorner(int mapdir);
    // Region, capacity and covers from the open areas.
    void RefeshMap();
    // Region and capacity from the open areas when not yet worked out (the
    // first load places monsters before the covers lift).
    void EnsureRegion();
    // `pos` pulled inside the open region (z kept). A coordinate that is not
    // a number goes to the region's middle.
    engine::Vec3 GetPositionIndiseBound(engine::Vec3 pos) const;

    void Start() override;
    engine::Vec3 PositionInsideBound(engine::Vec3 position) override;

private:
    void ComputeRegion();
    void Burst(engine::Vec3 at);
    bool regionKnown_ = false;
    bool coversShown_ = false;  // the first lift happens under the loading cover
};
