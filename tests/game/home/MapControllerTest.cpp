// The party map's areas: the region and capacity each set of open areas
// gives, buying an edge with and without the coins, the corners that open
// by themselves, and keeping a spot inside the region.
#include <cmath>
#include <limits>
#include <vector>

#include "game/data/map.h"
#include "game/home/MapController.h"
#include "tests/game/home/HomeFixture.h"

namespace {

// covers[i] belongs to area i + 1, as the areas with a cover are numbered 1 to 8. Area 0 has none.
class MapControllerTest : public hometest::HomeTest {
protected:
    // A new player on a new map.
    void Make() {
        // A fresh store before Boot keeps the areas and coins of an earlier case from leaking in.
        // The old cover pointers are dropped too, since they belong to the previous scene.
        engine::Prefs::UseInMemory();
        Boot();
        covers.clear();
        auto& w = engine::World::Get();
        w.BeginBatch();
        engine::Object* o = engine::Object::Create("MapController");
        mc = o->AddComponent<MapController>();
        for (int m = 1; m <= 8; ++m) {
            engine::Object* cover = engine::Object::Create("Cover" + std::to_string(m));
            covers.push_back(cover);
            mc->mapUnlocks.push_back({static_cast<map>(m), cover});
        }
        w.EndBatch();
        Frames(1);
    }
    // UpdateCoin takes a difference, not a total: going from 99 to 100 passes 1.
    void Coins(float n) { user->UpdateCoin(n - user->GetCoin()); }
    // The answer has to come before UnlockMap returns, since the callback writes to a local
    // variable. A callback that is never called also counts as a refusal.
    bool Buy(map m, float price) {
        bool result = false;
        mc->UnlockMap(static_cast<int>(m), price, [&](bool ok) { result = ok; });
        return result;
    }
    MapController* mc = nullptr;
    std::vector<engine::Object*> covers;
};

TEST_F(MapControllerTest, RegionAndCapacityFollowTheOpenEdges) {
    struct Case {
        std::vector<map> open;
        engine::Vec2 centre, size;
        int places;
    };
    // Changes add up from a closed map of 10 x 9 around (0, 0.5) with 5 places, and each edge
    // brings 5 more places. With all four open, the height is 9 + 10 + 8.5 = 27.5, the centre's y
    // is 0.5 + 5 - 4.5 = 1, and left and right cancel out in x.
    const Case cases[] = {
        {{}, {0, 0.5f}, {10, 9}, 5},
        {{map::top}, {0, 5.5f}, {10, 19}, 10},
        {{map::bottom}, {0, -4}, {10, 17.5f}, 10},
        {{map::left, map::right}, {0, 0.5f}, {30, 9}, 15},
        // Corners add nothing of their own.
        {{map::top, map::left, map::topleft}, {-5, 5.5f}, {20, 19}, 15},
        {{map::top, map::bottom, map::left, map::right}, {0, 1}, {30, 27.5f}, 25},
    };
    for (const Case& c : cases) {
        Make();
        // This opens the area in the player's record only, without a price, so RefeshMap has to
        // follow before the controller is asked anything.
        for (map m : c.open) user->UnlockMap(m);
        mc->RefeshMap();
        SCOPED_TRACE(c.places);
        EXPECT_FLOAT_EQ(mc->Center().x, c.centre.x);
        EXPECT_FLOAT_EQ(mc->Center().y, c.centre.y);
        EXPECT_FLOAT_EQ(mc->Bound().x, c.size.x);
        EXPECT_FLOAT_EQ(mc->Bound().y, c.size.y);
        EXPECT_EQ(mc->MaxCharacter(), c.places);
        for (size_t i = 0; i < covers.size(); ++i) {
            const map m = static_cast<map>(i + 1);
            EXPECT_EQ(covers[i]->activeSelf(), !user->IsUnlockMap(m)) << static_cast<int>(m);
        }
    }
}

TEST_F(MapControllerTest, TheMapStartsWithItsRegionASecondAfterItOpens) {
    Make();
    // Opened after the first frame and without RefeshMap, so only the controller's own delayed
    // refresh can hide the cover: not yet at 0.5 seconds, done by 1.1.
    user->UnlockMap(map::right);
    Seconds(0.5f);
    EXPECT_TRUE(covers[3]->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(covers[3]->activeSelf());
    EXPECT_EQ(mc->MaxCharacter(), 10);
}

TEST_F(MapControllerTest, AnEdgeIsBoughtWithExactlyItsPriceAndNotWithLess) {
    Make();
    Coins(99);
    EXPECT_FALSE(Buy(map::top, 100));
    EXPECT_FALSE(user->IsUnlockMap(map::top));
    EXPECT_FLOAT_EQ(user->GetCoin(), 99);
    Coins(100);
    EXPECT_TRUE(Buy(map::top, 100));
    EXPECT_TRUE(user->IsUnlockMap(map::top));
    EXPECT_FLOAT_EQ(user->GetCoin(), 0);
    // Buying refreshes the controller at once: the capacity goes from 5 to 10 with no RefeshMap
    // call here.
    EXPECT_EQ(mc->MaxCharacter(), 10);
    // An open area is not sold twice.
    Coins(500);
    EXPECT_FALSE(Buy(map::top, 100));
    EXPECT_FLOAT_EQ(user->GetCoin(), 500);
}

TEST_F(MapControllerTest, ACornerOpensOnceBothOfItsEdgesAreOpen) {
    Make();
    Coins(10000);
    // Left alone opens no corner. Top then completes topleft, bottom completes bottomLeft, and
    // right completes both corners on its side. The purchases are asserted because each later
    // check builds on them.
    ASSERT_TRUE(Buy(map::left, 200));
    EXPECT_FALSE(user->IsUnlockMap(map::topleft));
    ASSERT_TRUE(Buy(map::top, 100));
    EXPECT_TRUE(user->IsUnlockMap(map::topleft));
    EXPECT_FALSE(user->IsUnlockMap(map::topRight));
    ASSERT_TRUE(Buy(map::bottom, 150));
    EXPECT_TRUE(user->IsUnlockMap(map::bottomLeft));
    EXPECT_FALSE(user->IsUnlockMap(map::bottomRight));
    ASSERT_TRUE(Buy(map::right, 250));
    EXPECT_TRUE(user->IsUnlockMap(map::topRight));
    EXPECT_TRUE(user->IsUnlockMap(map::bottomRight));
    EXPECT_FALSE(covers[4]->activeSelf());  // bottomRight's cover
    EXPECT_EQ(mc->MaxCharacter(), 25);
    // Each area is listed once in the save.
    const auto& open = user->DataSave()->ListMapUnlock;
    // The count starts at area 0, which is never bought here and must already be in the save.
    for (int m = 0; m <= 8; ++m) EXPECT_EQ(std::count(open.begin(), open.end(), static_cast<map>(m)), 1) << m;
}

TEST_F(MapControllerTest, ASpotIsPulledInsideTheRegionAndBadNumbersLandInside) {
    Make();
    mc->RefeshMap();  // (0, 0.5), 10 x 9
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        engine::Vec3 in, out;
    };
    // The region runs from -5 to 5 in x and from -4 to 5 in y, so (9, -7) lands on (5, -4).
    // Infinities stop at the edges like any large number. NaN fails every comparison and would
    // slip through an ordinary clamp, so it has to go to the centre instead. z is left alone.
    const Case cases[] = {
        {{1, 2, 0.5f}, {1, 2, 0.5f}},
        {{9, -7, 0}, {5, -4, 0}},
        {{-1e30f, 1e30f, 0}, {-5, 5, 0}},
        {{nan, nan, 0}, {0, 0.5f, 0}},
        {{inf, -inf, 0}, {5, -4, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vec3 p = mc->GetPositionIndiseBound(c.in);
        EXPECT_FLOAT_EQ(p.x, c.out.x);
        EXPECT_FLOAT_EQ(p.y, c.out.y);
        EXPECT_FLOAT_EQ(p.z, c.out.z);
    }
}

}  // namespace
