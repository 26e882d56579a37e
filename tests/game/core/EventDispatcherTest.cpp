/*
 * Checks the event bus: who is called, in what order, and what happens when listeners change,
 * throw or lose their scene. Callbacks are made once and kept, because the same handle is needed
 * to remove one. Events are delivered inside PostEvent, so results can be checked straight after
 * it without running a frame.
 */
#include <gtest/gtest.h>

#include "game/core/EventDispatcher.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

class EventBus : public enginetest::WorldTest {};

TEST_F(EventBus, PostCallsEveryListenerInOrderWithTheArgument) {
    std::vector<std::string> calls;
    auto a = MakeEventCallback([&](const std::any& p) { calls.push_back(p.has_value() ? "a:arg" : "a"); });
    auto b = MakeEventCallback([&](const std::any& p) { calls.push_back(p.has_value() ? "b:arg" : "b"); });
    auto* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::UnlockItemByCoin, a);
    bus->RegisterListener(EventID::UnlockItemByCoin, b);
    bus->RegisterListener(EventID::UnlockItemByCoin, a);  // twice: called twice
    // Posted without an argument, so the listeners receive an empty std::any and record their
    // plain names.
    bus->PostEvent(EventID::UnlockItemByCoin);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(bus->gameObject()->name, "Singleton - EventDispatcher");
}

TEST_F(EventBus, ChangesDuringPostCountFromTheNextPost) {
    auto* bus = EventDispatcher::Instance();
    int late = 0, first = 0;
    EventCallback lateCb = MakeEventCallback([&](const std::any&) { ++late; });
    EventCallback firstCb = MakeEventCallback([&](const std::any&) {
        ++first;
        // The list being walked must not grow under the loop. This line also runs in the second
        // post and adds lateCb again, yet late ends at 1 because that addition would count from a
        // third post.
        bus->RegisterListener(EventID::SelectHead, lateCb);
    });
    bus->RegisterListener(EventID::SelectHead, firstCb);
    bus->PostEvent(EventID::SelectHead, 1);
    EXPECT_EQ(late, 0);
    bus->PostEvent(EventID::SelectHead, 2);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(first, 2);
}

TEST_F(EventBus, RemovingLastCallbackLeavesEntryUntilNextPost) {
    auto* bus = EventDispatcher::Instance();
    int n = 0;
    auto cb = MakeEventCallback([&](const std::any&) { ++n; });
    bus->RemoveListener(EventID::ActiveUI, cb);  // nothing registered: nothing happens
    EXPECT_FALSE(bus->hasEntry(EventID::ActiveUI));
    bus->RegisterListener(EventID::ActiveUI, cb);
    bus->RemoveListener(EventID::ActiveUI, cb);
    EXPECT_TRUE(bus->hasEntry(EventID::ActiveUI));
    // The post finds an empty entry, calls nobody and drops the entry.
    bus->PostEvent(EventID::ActiveUI, true);
    EXPECT_FALSE(bus->hasEntry(EventID::ActiveUI));
    EXPECT_EQ(n, 0);
}

TEST_F(EventBus, NewSceneGetsAFreshBusAndSecondBusRemovesItself) {
    SceneManager::Register("S", [](Scene&) {});
    SceneManager::LoadScene("S");
    int n = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::ActiveMoney,
                                                  MakeEventCallback([&](const std::any&) { ++n; }));
    Object* extra = Object::Create("extra");
    extra->AddComponent<EventDispatcher>();
    Ref<Object> extraRef(extra);
    // The surplus bus goes away during a frame, so one must run before the reference turns empty.
    Frames(1);
    EXPECT_FALSE(extraRef);
    SceneManager::LoadScene("S");
    // The bus belongs to its scene. The next Instance() call makes a new one without the old
    // listeners, so n stays 0.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher::Instance()->PostEvent(EventID::ActiveMoney, true);
    EXPECT_EQ(n, 0);
}

TEST_F(EventBus, ListenerExceptionStopsTheChainAndReachesThePoster) {
    auto* bus = EventDispatcher::Instance();
    int after = 0;
    bus->RegisterListener(EventID::ChangeRewardValue,
                          MakeEventCallback([](const std::any&) { throw std::runtime_error("x"); }));
    bus->RegisterListener(EventID::ChangeRewardValue, MakeEventCallback([&](const std::any&) { ++after; }));
    // The bus does not catch the exception; it leaves PostEvent at once and the second listener is
    // skipped.
    EXPECT_THROW(bus->PostEvent(EventID::ChangeRewardValue, 1.0f), std::runtime_error);
    EXPECT_EQ(after, 0);
}
