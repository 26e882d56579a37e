/*
 * Drives objects and components through creation, activation, frames, scene changes and
 * destruction, and checks which hooks ran and in what order. Recorder components append the name
 * of each hook to the fixture's journal j, which the tests compare as a whole or count. Creation
 * and activation hooks run inside the call that causes them, while Start, Update and LateUpdate
 * need Frames. Tests clear j where earlier entries would blur the comparison.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

class Lifecycle : public enginetest::WorldTest {};

TEST_F(Lifecycle, HooksRunInFrameOrderAndDestroyIsDeferred) {
    Object* o = Object::Create("a");
    o->AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"})) << "creation hooks run inside AddComponent";
    Frames(1);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    j.clear();
    Ref<Object> ref(o);
    // The object still gets a full Update and LateUpdate in the frame that ends with its
    // destruction, and only then OnDisable and OnDestroy.
    Destroy(o);
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(j, (Journal{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    Object* o = Object::Create("a");
    o->SetActive(false);
    // Added to an inactive object, the component gets no hook at all, however many frames pass,
    // until SetActive(true) runs Awake and OnEnable on the spot.
    auto* r = o->AddComponent<Recorder>(&j);
    Frames(2);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(r->awakeCalled());
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, ChildOfInactiveParentFollowsHierarchy) {
    Object* parent = Object::Create("p");
    Object* child = Object::Create("c", parent);
    child->AddComponent<Recorder>(&j, "c");
    // Only the parent's own flag changes. The child keeps activeSelf but is inactive through the
    // hierarchy, so its hooks run as if it had been switched itself.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

struct Finder : Component {
    Recorder* found = nullptr;
    // Starts as true so that the test fails if Awake never ran. It also turns false when nothing
    // was found, which is why the test checks found separately.
    bool foundAwake = true;
    void Awake() override {
        found = FindObjectOfType<Recorder>();
        foundAwake = found && found->awakeCalled();
    }
};

TEST_F(Lifecycle, BatchLetsComponentsFindEachOtherBeforeAwake) {
    // The finder is created first and still finds the recorder, so Awake calls are held back until
    // the scene function has built everything. They then run in creation order, which leaves the
    // recorder not yet awake when it is found. Outside a scene load, AddComponent runs Awake at
    // once.
    SceneManager::Register("S", [&](Scene&) {
        Object::Create("finder")->AddComponent<Finder>();
        Object::Create("rec")->AddComponent<Recorder>(&j);
    });
    SceneManager::LoadScene("S");
    auto* f = FindObjectOfType<Finder>();
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->found, nullptr);
    EXPECT_FALSE(f->foundAwake);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
}

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndLoopGoesOn) {
    LogCapture cap;
    Object::Create("t")->AddComponent<Thrower>();
    Object::Create("r")->AddComponent<Recorder>(&j);
    Frames(2);
    // One entry per frame: a component that throws is not switched off and is called again in the
    // next frame.
    EXPECT_EQ(cap.Count("[Exception]boom"), 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update"), 2);
}

struct SelfDestroyer : Component {
    // Takes the object away while its own Update is still running. The frame loop must cope with
    // that and still reach the recorder created after it, in the same frame.
    void Update() override { DestroyImmediate(gameObject()); }
};

TEST_F(Lifecycle, DestroyImmediateFromOwnUpdateIsSafe) {
    Object::Create("s")->AddComponent<SelfDestroyer>();
    Object::Create("r")->AddComponent<Recorder>(&j);
    Frames(2);
    EXPECT_EQ(FindObjectOfType<SelfDestroyer>(), nullptr);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update"), 2);
}

TEST_F(Lifecycle, TemplateCopiesAreNumberedAndAwakeBeforeReturn) {
    Prefab p = Prefabs::Register("Item", [&](Object* parent) {
        Object* o = Object::Create("Item", parent);
        o->AddComponent<Recorder>(&j);
        return o;
    });
    Object* root = Object::Create("root");
    Object* a = Instantiate(p, root);
    // A single pair shows that Register woke nothing and that the copy was awake before
    // Instantiate returned.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    Object* b = Instantiate(p, root);
    EXPECT_EQ(a->name, "Item[0]");
    EXPECT_EQ(b->name, "Item[1]");
    EXPECT_EQ(Prefabs::Find("Item"), p);
    EXPECT_FALSE(Prefabs::Find("Nope"));
}

TEST_F(Lifecycle, RefsDieWithSceneChangeButPersistentObjectsStay) {
    SceneManager::Register("A", [](Scene&) { Object::Create("a")->AddComponent<Component>(); });
    SceneManager::Register("B", [](Scene&) { Object::Create("b"); });
    SceneManager::LoadScene("A");
    Ref<Component> inA(FindObjectOfType<Component>());
    Object* keep = Object::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<Object> keepRef(keep);
    // Checked before the load, or the later EXPECT_FALSE would also pass for a reference that
    // never held anything.
    ASSERT_TRUE(inA);
    SceneManager::LoadScene("B");
    EXPECT_FALSE(inA);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(Lifecycle, FindByPathMatchesWholeSegmentsFromTheEnd) {
    Object* a = Object::Create("Screen");
    Object* b = Object::Create("btn", a);
    Object::Create("xbtn", a);
    auto found = World::Get().FindObjectsByPath("Screen/btn");
    // "xbtn" under the same parent must not match, just as "tn" below must not match the end of
    // "btn".
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], b);
    EXPECT_EQ(b->Path(), "Screen/btn");
    EXPECT_TRUE(World::Get().FindObjectsByPath("tn").empty());
}

namespace {
// Per-frame hooks declared at different places of a class tree.
struct Quiet : Component {
    Journal* j;
    explicit Quiet(Journal* journal) : j(journal) {}
    void Start() override { j->push_back("quiet Start"); }
};
struct LateBase : Component {
    Journal* j = nullptr;
    void LateUpdate() override { j->push_back("late LateUpdate"); }
};
struct LateLeaf : LateBase {};  // inherits its base's hook
// The override is private, so code outside the class cannot name Hidden::Update, yet a virtual
// call through Component still reaches it.
class Hidden : public Component {
public:
    Journal* j = nullptr;

private:
    void Update() override { j->push_back("hidden Update"); }
};
}  // namespace

// Components without per-frame hooks are skipped by the frame; every hook a
// class declares, itself or through a base, still runs in order.
TEST_F(Lifecycle, FrameRunsEveryDeclaredPerFrameHookAndOnlyThose) {
    Object* o = Object::Create("a");
    o->AddComponent<Quiet>(&j);
    o->AddComponent<LateLeaf>()->j = &j;
    o->AddComponent<Hidden>()->j = &j;
    o->AddComponent<Recorder>(&j);
    j.clear();
    Frames(2);
    const Journal frame{"hidden Update", "Update", "late LateUpdate", "LateUpdate"};
    // Hooks run phase by phase across all components, not component by component: both Starts,
    // then both Updates, then both LateUpdates. Two frames make 2 + 2 * 4 = 10 entries.
    Journal want{"quiet Start", "Start"};
    for (int f = 0; f < 2; ++f) want.insert(want.end(), frame.begin(), frame.end());
    EXPECT_EQ(j, want);
    // Switched off and on again, the hooks come back.
    o->SetActive(false);
    o->SetActive(true);
    // Drops the recorder's OnDisable and OnEnable. The frame after must hold no Start, which is
    // not repeated on reactivation.
    j.clear();
    Frames(1);
    EXPECT_EQ(j, frame);
}
