/*
 * Checks that Plug<T>::Get() finds a live component by an interface it implements, here Greeter
 * through IGreeter. A lookup with no provider gives null and logs once until a provider has been
 * found and lost again. Providers disappear either with their scene or by direct destruction, and
 * both must leave the next lookup correct.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/core/Plug.h"
#include "tests/engine/core/WorldFixture.h"

namespace {
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
struct Greeter : engine::Component, IGreeter {
    int value = 1;
    int Greet() override { return value; }
};
}  // namespace

class Plugs : public enginetest::WorldTest {};

TEST_F(Plugs, FindsAProviderEvenInactiveAndLogsAMissingOneOnce) {
    engine::LogCapture cap;
    EXPECT_EQ(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(cap.Count("No "), 1);

    engine::Object* o = engine::Object::Create("Greeter");
    o->AddComponent<Greeter>()->value = 7;
    // An inactive provider still counts, so Get() must return it with the value 7 set above.
    o->SetActive(false);
    ASSERT_NE(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(Plug<IGreeter>::Get()->Greet(), 7);

    // Gone with its scene: missing again, and said again once.
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    EXPECT_EQ(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(cap.Count("No "), 2);
}

TEST_F(Plugs, ANewProviderReplacesOneThatIsGone) {
    engine::Object* first = engine::Object::Create("First");
    first->AddComponent<Greeter>()->value = 1;
    ASSERT_EQ(Plug<IGreeter>::Get()->Greet(), 1);
    // The lookup above has already succeeded, so a remembered result would now point to a
    // destroyed component.
    engine::DestroyImmediate(first);
    engine::Object::Create("Second")->AddComponent<Greeter>()->value = 2;
    ASSERT_NE(Plug<IGreeter>::Get(), nullptr);
    EXPECT_EQ(Plug<IGreeter>::Get()->Greet(), 2);
}
