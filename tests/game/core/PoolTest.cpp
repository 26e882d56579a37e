/*
 * Covers two ways of reusing objects. PoolPolling asks IsActive about the copies it handed out and
 * takes idle ones back, while PoolManager spawns from prefabs and gets copies back through a timed
 * despawn. Both run on the fixture's simulated frames, so reuse depends on how many frames have
 * passed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SpawnPool.h"
#include "engine/tween/Tweens.h"
#include "game/core/PoolElement.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolPolling.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

namespace {
struct Busy : Component {
    bool busy = true;
};
struct BusyPool : PoolPolling<Busy> {
    using PoolPolling::PoolPolling;
    bool IsActive(Busy* b) override { return b->busy; }
};
}  // namespace

class Pools : public enginetest::WorldTest {
protected:
    void SetUp() override {
        // AutoDespawn's delay needs running tweens, so they are updated here with both scaled and
        // unscaled time.
        World::Get().AddHook(FramePhase::Tweens,
                             [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
        proto = Prefabs::Register("Busy", [](Object* parent) {
            Object* o = Object::Create("Busy", parent);
            o->AddComponent<Busy>();
            return o;
        });
    }
    Prefab proto;
};

TEST_F(Pools, PollingReclaimsOncePerFrameFirstFreedFirstReused) {
    BusyPool pool(proto);
    Frames(1);
    Busy* a = pool.Get();
    Busy* b = pool.Get();
    ASSERT_NE(a, b);
    a->busy = false;
    b->busy = false;
    Busy* c = pool.Get();  // same frame: no second reclaim
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    Frames(1);
    // The new frame permits a reclaim, and a comes back before b, in the order they were handed
    // out.
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Get(), b);
}

TEST_F(Pools, PollingSkipsCopiesDestroyedBehindItsBack) {
    BusyPool pool(proto);
    Frames(1);
    Busy* a = pool.Get();
    a->busy = false;
    Frames(1);
    // Reclaims by hand while a is idle, so the pool may already hold it as free when its object is
    // destroyed.
    pool.CheckInUse();
    DestroyImmediate(a->gameObject());
    Busy* b = pool.Get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(Pools, ManagerSpawnsReusesAndDespawnsLater) {
    LogCapture cap;
    Object* mgrObj = Object::Create("PoolManager");
    auto* mgr = mgrObj->AddComponent<PoolManager>();
    mgr->poolDestroy = Object::Create("pool", mgrObj)->AddComponent<SpawnPool>();
    EXPECT_EQ(mgr->SpawnObject(Prefab{}), nullptr);
    EXPECT_TRUE(cap.Contains("[error]Cant spawn, Missing proto"));

    Prefab fx = Prefabs::Register("Fx", [](Object* parent) {
        Object* o = Object::Create("Fx", parent);
        o->AddComponent<AutoDespawn>();
        return o;
    });
    Transform* t = mgr->SpawnObject(fx);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(mgr->poolDestroy->IsSpawned(t));
    Time::setTimeScale(0);  // real-time delay: runs at time scale 0
    Frames(11);             // 0.183 s
    EXPECT_TRUE(t->gameObject()->activeSelf());
    // 13 frames of 1/60 s make 0.217 s, so the delay ends between 0.183 s and that.
    Frames(2);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_FALSE(mgr->poolDestroy->IsSpawned(t));
    EXPECT_EQ(mgr->SpawnObject(fx), t) << "a taken-back copy is reused";

    // This object did not come from the pool, yet despawning it must still switch it off.
    Object* stranger = Object::Create("stranger");
    mgr->DespawnObject(&stranger->transform());
    EXPECT_FALSE(stranger->activeSelf());
}
