/*
 * Pins down how the two singleton bases find, create and initialise their instance. Both reuse a
 * component already in the scene; otherwise MonoSingleton makes a temporary object and Singleton
 * builds one from a named template or from scratch. Instance() may create, whereas Find and
 * Current() do not, and the counters in the helper types reveal how often the initialiser ran. The
 * last tests cover the frame limiter's own static instance and Master's start.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/core/Find.h"
#include "game/core/LitmitFps.h"
#include "game/core/Master.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Singleton.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

namespace {
struct Counted : Pylo::Runtime::MonoSingleton<Counted> {
    int initiates = 0;
    void Initiate() override { ++initiates; }
};
struct Plain : Pylo::Runtime::Singleton<Plain> {
    int inits = 0;
    void Init() override { ++inits; }
};
// Resource() names the prefab to build from, so "Tmpl" must be registered before the first
// Instance() call.
struct FromTemplate : Pylo::Runtime::Singleton<FromTemplate> {
    static Pylo::Runtime::ResourceAttribute Resource() { return Pylo::Runtime::ResourceAttribute("Tmpl"); }
    int inits = 0;
    void Init() override { ++inits; }
};
// No prefab is registered under this name, which forces the fallback to a plain object.
struct MissingTemplate : Pylo::Runtime::Singleton<MissingTemplate> {
    static Pylo::Runtime::ResourceAttribute Resource() { return Pylo::Runtime::ResourceAttribute("Nowhere"); }
};
}  // namespace

class Singletons : public enginetest::WorldTest {};

TEST_F(Singletons, MonoSingletonMakesOneTemporaryInstance) {
    LogCapture cap;
    Counted* a = Counted::Instance();
    Counted* b = Counted::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject()->name, "Temp Instance of " + game::FullTypeName<Counted>());
    // The second Instance() call finds the object made by the first, so one message is logged for
    // two calls.
    EXPECT_EQ(cap.Count("No instance of "), 1);
    EXPECT_TRUE(cap.Contains(", a temporary one is created."));
}

TEST_F(Singletons, AccessDuringSceneBuildInitiatesTwice) {
    Counted* seen = nullptr;
    SceneManager::Register("S", [&](Scene&) {
        Object::Create("mgr")->AddComponent<Counted>();
        seen = Counted::Instance();  // found before its creation hook
    });
    SceneManager::LoadScene("S");
    ASSERT_NE(seen, nullptr);
    // Instance() initiates the component it finds, and the creation hook then does so again: 1 + 1
    // = 2.
    EXPECT_EQ(seen->initiates, 2);
}

TEST_F(Singletons, InstanceOfDestroyedSceneIsMissing) {
    SceneManager::Register("S", [](Scene&) { Object::Create("mgr")->AddComponent<Counted>(); });
    SceneManager::LoadScene("S");
    Counted* first = Counted::Instance();
    // The Ref turns false once the component is destroyed. The raw pointer dangles after the
    // reload, so it is not used again.
    Ref<Counted> firstRef(first);
    SceneManager::LoadScene("S");
    Counted* second = Counted::Instance();
    EXPECT_FALSE(firstRef);
    EXPECT_NE(second, nullptr);
    // The name "mgr" shows that this is the reloaded scene's own component and not a temporary
    // one.
    EXPECT_EQ(second->gameObject()->name, "mgr");
}

TEST_F(Singletons, FindNeverCreatesNorInitiates) {
    LogCapture cap;
    EXPECT_EQ(Find<Counted>(), nullptr);
    EXPECT_EQ(Counted::Current(), nullptr);
    EXPECT_EQ(cap.Count("No instance of "), 0);

    SceneManager::Register("S", [](Scene&) { Object::Create("mgr")->AddComponent<Counted>(); });
    SceneManager::LoadScene("S");
    Counted* live = Find<Counted>();
    ASSERT_NE(live, nullptr);
    // Quit drops the registered instance while its component still stands in the scene.
    live->OnApplicationQuit();
    // With the registration dropped, Find has to discover the component in the scene, and
    // initiates stays at 1 because finding does not initiate.
    EXPECT_EQ(Find<Counted>(), live);
    EXPECT_EQ(live->initiates, 1);

    SceneManager::Register("Empty", [](Scene&) {});
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(Find<Counted>(), nullptr);
}

TEST_F(Singletons, SingletonFromTemplateSurvivesAndIsInitOnce) {
    int built = 0;
    Prefabs::Register("Tmpl", [&](Object* parent) {
        ++built;
        Object* o = Object::Create("Tmpl", parent);
        o->AddComponent<FromTemplate>();
        return o;
    });
    FromTemplate* s = FromTemplate::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name, "[Singleton]FromTemplate");
    // Living in the persistent scene is what keeps the instance across scene loads.
    EXPECT_EQ(s->gameObject()->scene(), World::Get().persistentScene());
    EXPECT_EQ(s->inits, 1);
    EXPECT_EQ(FromTemplate::Instance(), s);
    EXPECT_EQ(built, 1);
}

TEST_F(Singletons, FoundSingletonGetsNoInitAndMissingTemplateFallsBack) {
    Plain* placed = Object::Create("placed")->AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), placed);
    // Init runs for an instance that Instance() creates, as in the template test, but not for one
    // it merely finds.
    EXPECT_EQ(placed->inits, 0);

    LogCapture cap;
    MissingTemplate* m = MissingTemplate::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(cap.Contains("Nowhere"));
    EXPECT_EQ(m->gameObject()->name, "[Singleton]MissingTemplate");
}

TEST_F(Singletons, AccessAfterQuitWarnsAndRecreates) {
    Plain* p = Plain::Instance();
    World::Get().ApplicationQuit();
    // Drops the instance after the quit, so the next access has nothing to return and must warn
    // and build a new one.
    Plain::Instance()->ResetSingleton(true);
    EXPECT_FALSE(Plain::IsAvailable());
    LogCapture cap;
    Plain* again = Plain::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(cap.Contains("[Singleton] Instance '" + game::FullTypeName<Plain>() +
                             "' already destroyed. Recreate again"));
    (void)p;
}

TEST_F(Singletons, SecondFrameLimiterRemovesItself) {
    // The instance is static and could outlast a test, so it is cleared before and after this one.
    LitmitFps::instance.Reset();
    Object* first = Object::Create("fps");
    first->AddComponent<LitmitFps>();
    Object* second = Object::Create("fps2");
    second->AddComponent<LitmitFps>();
    Ref<Object> secondRef(second);
    Frames(1);
    // The second limiter's whole object is gone after a frame, while the first stays registered
    // and has moved to the persistent scene.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(LitmitFps::instance->gameObject(), first);
    EXPECT_EQ(first->scene(), World::Get().persistentScene());
    LitmitFps::instance.Reset();
}

TEST_F(Singletons, MasterBecomesReady) {
    Master* m = Object::Create("master")->AddComponent<Master>();
    EXPECT_TRUE(m->isMasterReady);
    EXPECT_FALSE(m->isMasterLoaded);
    Frames(2);
    // No routine may still be running two frames after the start.
    EXPECT_EQ(World::Get().routineCount(), 0u);
}
