/*
 * Checks delayed actions that are tied to a component, then reparenting and two small helpers. A
 * test queues actions, steps the world with Frames and compares what the callbacks recorded, since
 * nothing runs inside the queuing call.
 */
#include <gtest/gtest.h>

#include "game/core/ActorExtensions.h"
#include "game/core/Extensions.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

class Actor : public enginetest::WorldTest {};

TEST_F(Actor, WaitsRunFromTheFrameLoopInTheRightClock) {
    auto* c = Object::Create("c")->AddComponent<Component>();
    std::vector<std::string> calls;
    ActorExtensions::ActionWaitUntil(c, [] { return true; }, [&] { calls.push_back("until"); });
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    ActorExtensions::ActionWaitTime(c, 0.5f, [&] { calls.push_back("game"); });
    ActorExtensions::ActionWaitRealTime(c, 0.5f, [&] { calls.push_back("real"); });
    ActorExtensions::ActionWaitForEndOfFrame(c, [&] { calls.push_back("eof"); });
    // A zero scale stops the game clock, so the "game" wait stands still while the real-time wait
    // runs out within the 31 frames at 1/60 s.
    Time::setTimeScale(0);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"until", "eof"}));
    Frames(30);
    EXPECT_EQ(calls.back(), "real");
    Time::setTimeScale(1);
    Frames(31);
    EXPECT_EQ(calls.back(), "game");
}

TEST_F(Actor, WaitEndsWithItsObjectUnlessGlobal) {
    Object* o = Object::Create("c");
    auto* c = o->AddComponent<Component>();
    int local = 0, global = 0;
    ActorExtensions::ActionWaitTime(c, 0.1f, [&] { ++local; });
    ActorExtensions::ActionWaitTime(c, 0.1f, [&] { ++global; }, true);
    // Switched off before the 0.1 s are over. The 20 frames that follow last 0.33 s, long enough
    // for both waits.
    o->SetActive(false);
    Frames(20);
    EXPECT_EQ(local, 0);
    EXPECT_EQ(global, 1);
}

TEST_F(Actor, SetParentKeepsLocalValues) {
    Object* p = Object::Create("p");
    p->transform().SetLocalPosition({100, 0, 0});
    p->transform().SetLocalScale({2, 2, 2});
    auto* c = Object::Create("c")->AddComponent<Component>();
    c->transform().SetLocalPosition({1, 2, 0});
    // Keeping the world position instead would turn local (1, 2, 0) into (-49.5, 1, 0) under this
    // parent.
    SceneObjectExtension::SetParent(c, &p->transform());
    EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(c->gameObject()->parent(), p);
    std::vector<int> empty;
    auto copy = ListExtension::Clone(empty);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(DataTypeExtensions::IsOneOf(3, {1, 2, 3}));
}
