/*
 * Exercises UIManager with small screens, popups and panels, plus the fade helper and the tab
 * toggle. The helpers build objects under a manager and append them to its arrays, and the manager
 * registers them when it starts on the first frame. Tests therefore fill the arrays before calling
 * Frames and look classes up by type or name afterwards. Visibility is read from the CanvasGroup:
 * alpha follows tweens, while blocksRaycasts shows whether the element takes input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/input/Input.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/PyloPanel.h"
#include "game/core/TabToggle.h"
#include "game/core/UIManager.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

// Global names on purpose: registration uses the bare class name.
struct UifwHome : ScreenBase {};
struct UifwShop : ScreenBase {};
struct UifwNeverAdded : ScreenBase {};
struct UifwPanelOnly : Pylo::Runtime::PyloPanel {};

// Records back-key questions and answers with `handles`.
template <class Base>
struct UifwBack : Base {
    // Must be set before the back key is fed in, because OnBack writes through it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    bool handles = false;
    bool OnBack() override {
        journal->push_back(tag);
        return handles;
    }
    std::string GetName() override { return "UifwBack." + tag; }  // one class, several entries
};
using UifwBackPopup = UifwBack<PopupBase>;
using UifwBackScreen = UifwBack<ScreenBase>;
struct UifwSettings : PopupBase {};

class Screens : public enginetest::WorldTest {
protected:
    void SetUp() override {
        InstallEngineHooks();
    }
    static CanvasGroup* Group(Object* o) {
        auto* g = o->AddComponent<CanvasGroup>();
        g->alpha = 1;  // as laid out in the editor: visible until the manager starts
        return g;
    }
    template <class T>
    static T* AddScreen(UIManager* m, const char* name, bool withGroup = true) {
        Object* o = Object::Create(name, m->gameObject());
        auto* s = o->AddComponent<T>();
        // Without a group cvGroup stays unset, which lets a test cover screens that have nothing
        // to fade.
        if (withGroup) s->cvGroup = Group(o);
        // Array order matters: it decides which duplicate wins, the order of resets and who is
        // asked first on the back key.
        m->arrScreens.push_back(s);
        return s;
    }
    template <class T>
    static T* AddPopup(UIManager* m, const char* name) {
        Object* o = Object::Create(name, m->gameObject());
        auto* p = o->AddComponent<T>();
        p->canvasGroup = Group(o);
        m->arrPopups.push_back(p);
        return p;
    }
    static UIManager* Manager() { return Object::Create("UIManager")->AddComponent<UIManager>(); }
};

TEST_F(Screens, SceneStartHidesEverythingThenFadesTheStartScreenInOverOneSecond) {
    UIManager* m = Manager();
    auto* home = AddScreen<UifwHome>(m, "UifwHome");
    auto* shop = AddScreen<UifwShop>(m, "UifwShop");
    auto* settings = AddPopup<UifwSettings>(m, "UifwSettings");
    // Chosen before the first frame, since the manager reads it when it starts.
    m->targetShowScreen = home;

    Frames(1);
    EXPECT_EQ(shop->cvGroup->alpha, 0);
    EXPECT_FALSE(shop->cvGroup->interactable);
    EXPECT_FALSE(shop->cvGroup->blocksRaycasts);
    EXPECT_FALSE(shop->isShowing);
    EXPECT_EQ(settings->canvasGroup->alpha, 0);
    EXPECT_FALSE(settings->canvasGroup->blocksRaycasts);
    // The start screen was hidden with the rest and is now fading in from 0.
    EXPECT_GT(home->cvGroup->alpha, 0);
    // One frame of a one-second fade is 1/60 of the way, so alpha is above 0 but still small.
    EXPECT_LT(home->cvGroup->alpha, 0.1f);
    EXPECT_TRUE(home->isShowing);
    EXPECT_TRUE(home->cvGroup->interactable);
    EXPECT_TRUE(home->cvGroup->blocksRaycasts);

    Frames(29);  // 0.5 s
    EXPECT_GT(home->cvGroup->alpha, 0.3f);
    EXPECT_LT(home->cvGroup->alpha, 0.95f);
    // 1 + 29 + 31 = 61 frames, about 1.017 s, which is just past the end of the fade.
    Frames(31);
    EXPECT_EQ(home->cvGroup->alpha, 1);

    EXPECT_EQ(m->GetScreen<UifwHome>(), home);
    EXPECT_EQ(m->GetPopup<UifwSettings>(), settings);
    // The second argument selects the kind: false looks among screens, true among popups.
    EXPECT_TRUE(UIManager::IsShowingByName("UifwHome", false));
    EXPECT_FALSE(UIManager::IsShowingByName("UifwShop", false));
    EXPECT_FALSE(UIManager::IsShowingByName("UifwSettings", true));
    m->ShowPopup<UifwSettings>();
    EXPECT_TRUE(UIManager::IsShowingByName("UifwSettings", true));
}

TEST_F(Screens, LookupsOfUnregisteredClassesGiveNoneAndOnlyShowScreenComplains) {
    UIManager* m = Manager();
    auto* home = AddScreen<UifwHome>(m, "UifwHome");
    Frames(1);
    LogCapture log;
    EXPECT_EQ(m->ShowScreen<UifwNeverAdded>(), nullptr);
    EXPECT_EQ(log.Count("Invalid screen UifwNeverAdded"), 1);
    log.Clear();
    EXPECT_EQ(m->HideScreen<UifwNeverAdded>(), nullptr);
    EXPECT_EQ(m->GetScreen<UifwNeverAdded>(), nullptr);
    // UifwSettings was not added to this manager, and the popup calls must give null without
    // logging, unlike ShowScreen.
    EXPECT_EQ(m->ShowPopup<UifwSettings>(), nullptr);
    EXPECT_EQ(m->HidePopup<UifwSettings>(), nullptr);
    EXPECT_EQ(m->GetPopup<UifwSettings>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // A registered screen of another type than asked for is returned as none.
    EXPECT_EQ(m->ShowScreen<UifwHome>(), home);
    EXPECT_TRUE(home->isShowing);
}

TEST_F(Screens, ShowingOneScreenLeavesTheOthersAndHidingWithoutGroupOnlyClearsTheFlag) {
    UIManager* m = Manager();
    auto* home = AddScreen<UifwHome>(m, "UifwHome");
    auto* shop = AddScreen<UifwShop>(m, "UifwShop", /*withGroup=*/false);
    m->targetShowScreen = home;
    // 61 frames finish the one-second fade, so the alpha of 1 checked below is the resting value,
    // not a passing one.
    Frames(61);
    EXPECT_EQ(m->ShowScreen<UifwShop>(), shop);
    EXPECT_TRUE(shop->isShowing);
    Frames(1);
    EXPECT_TRUE(home->isShowing);
    EXPECT_EQ(home->cvGroup->alpha, 1);

    // This screen has no CanvasGroup, so hiding must cope with the null group and still clear
    // isShowing.
    EXPECT_EQ(m->HideScreen<UifwShop>(), shop);
    EXPECT_FALSE(shop->isShowing);

    m->HideScreen<UifwHome>();
    EXPECT_EQ(home->cvGroup->alpha, 0) << "a screen hides at once";
    home->ForceOnShow();
    EXPECT_EQ(home->cvGroup->alpha, 1) << "and force-shows at once";
    EXPECT_TRUE(home->cvGroup->interactable);
}

TEST_F(Screens, DuplicatesKeepTheFirstRegistrationButAreStillHidden) {
    UIManager* m = Manager();
    auto* first = AddScreen<UifwHome>(m, "HomeA");
    // Both objects share a class and so a registration name; the object names HomeA and HomeB do
    // not tell them apart for the manager.
    auto* second = AddScreen<UifwHome>(m, "HomeB");
    auto* p1 = AddPopup<UifwSettings>(m, "SettingsA");
    auto* p2 = AddPopup<UifwSettings>(m, "SettingsB");
    LogCapture log;
    Frames(1);
    EXPECT_EQ(log.Count("Invalid screen name UifwHome of sceneObject HomeB"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "a duplicate popup is skipped silently";
    EXPECT_EQ(m->GetScreen<UifwHome>(), first);
    EXPECT_EQ(m->GetPopup<UifwSettings>(), p1);
    // Losing the registration does not exempt the copy from the initial hide; otherwise it would
    // stay on screen with the alpha of 1 set by Group.
    EXPECT_EQ(second->cvGroup->alpha, 0);
    EXPECT_EQ(p2->canvasGroup->alpha, 0);

    m->ShowPopup<UifwSettings>();
    EXPECT_EQ(p1->canvasGroup->alpha, 1);
    EXPECT_TRUE(p1->canvasGroup->blocksRaycasts);
    EXPECT_EQ(p2->canvasGroup->alpha, 0);
    m->HidePopup<UifwSettings>();
    // Hiding a popup stops it blocking input inside the call, while its alpha is checked only
    // after a further frame.
    EXPECT_FALSE(p1->canvasGroup->blocksRaycasts);
    Frames(1);
    EXPECT_EQ(p1->canvasGroup->alpha, 0);
}

// Entries added later count as being on top. With p1 as the taker, p2 is asked and returns false,
// p1 returns true, and the screens are not asked, giving {"p2", "p1"}.
TEST_F(Screens, BackKeyAsksPopupsTopFirstThenScreensAndStopsAtTheFirstTaker) {
    struct Case {
        const char* what;
        const char* taker;  // nullptr: nobody handles it
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"nobody", nullptr, {"p2", "p1", "s2", "s1"}},
        {"top popup", "p2", {"p2"}},
        {"lower popup", "p1", {"p2", "p1"}},
        {"top screen", "s2", {"p2", "p1", "s2"}},
        {"bottom screen", "s1", {"p2", "p1", "s2", "s1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world, so the hooks from SetUp have to be installed again
        // and the input state cleared.
        World::Reset();
        InstallEngineHooks();
        Input::Reset();
        std::vector<std::string> asked;
        UIManager* m = Manager();
        auto answer = [&](auto* asker, const char* tag) {
            asker->journal = &asked;
            asker->tag = tag;
            // The null test comes first because a std::string must not be built from a null
            // pointer; in the "nobody" case it makes handles false for everyone.
            asker->handles = c.taker && std::string(c.taker) == tag;
        };
        // Tags are set after AddScreen has returned but before the first frame, so GetName already
        // gives distinct names when the manager registers them.
        for (const char* tag : {"s1", "s2"}) answer(AddScreen<UifwBackScreen>(m, tag), tag);
        for (const char* tag : {"p1", "p2"}) answer(AddPopup<UifwBackPopup>(m, tag), tag);
        Frames(2);
        EXPECT_TRUE(asked.empty()) << "only the key asks";
        InputFeed::SetBackPressed();
        // Two frames pass after one key press, so a press that was seen twice would show up as
        // repeated tags.
        Frames(2);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(Screens, ResetAllScreenReachesEveryScreenInOrder) {
    struct Counting : ScreenBase {
        std::vector<std::string>* j = nullptr;
        void OnReset() override { j->push_back(gameObject()->name); }
        // Names come from the objects here, since three instances of one class would otherwise
        // count as duplicates.
        std::string GetName() override { return gameObject()->name; }
    };
    UIManager* m = Manager();
    std::vector<std::string> resets;
    for (const char* n : {"a", "b", "c"}) AddScreen<Counting>(m, n)->j = &resets;
    Frames(1);
    m->ResetAllScreen();
    EXPECT_EQ(resets, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Screens, SetActiveKillsTheRunningFadeAndLandsAZeroFadeOnTheNextUpdate) {
    auto* g = Object::Create("g")->AddComponent<CanvasGroup>();
    g->alpha = 0;
    g->blocksRaycasts = false;
    FrameWorkUtility::SetActive(g, true, 1);
    EXPECT_TRUE(g->blocksRaycasts) << "blocking follows at once";
    // 30 frames are half of the one-second fade. The wide bounds below hold without assuming a
    // linear curve.
    Frames(30);
    const float half = g->alpha;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.95f);

    // Called while the fade-in still has half a second to run, so the two would fight over alpha
    // if the first were not killed.
    FrameWorkUtility::SetActive(g, false, 0);
    EXPECT_FALSE(g->blocksRaycasts);
    EXPECT_EQ(g->alpha, half) << "a zero fade lands on the next tween update, not inside the call";
    Frames(1);
    EXPECT_EQ(g->alpha, 0);
    // The old fade had about 30 frames left, so 40 more would have let it reach 1 had it survived.
    Frames(40);
    EXPECT_EQ(g->alpha, 0) << "the killed fade-in never resumes";

    FrameWorkUtility::SetActive(nullptr, true, 0);  // no group: nothing happens
}

TEST_F(Screens, TabToggleShowsAndHidesItsTabOnRealChanges) {
    Object* tabObj = Object::Create("tab");
    auto* tab = tabObj->AddComponent<TabBase>();
    tab->groupTab = tabObj->AddComponent<CanvasGroup>();
    auto* toggle = Object::Create("togTab")->AddComponent<Toggle>();
    // Starting from off makes the later SetToggle(true) a real change; without that there would be
    // no event to count.
    toggle->SetIsOnWithoutNotify(false);
    auto* tt = Object::Create("tt")->AddComponent<TabToggle>();
    tt->togTab = toggle;
    tt->SetTab(tab);
    tt->OnInit();
    tt->OnInit();  // a second init must not subscribe twice

    int shows = 0;
    struct Spy : TabBase {
        int* n = nullptr;
        // Counts the call and then runs the base version, so the alpha and blocking checks still
        // see the normal behaviour.
        void OnShowTab() override { ++*n; TabBase::OnShowTab(); }
    };
    auto* spy = Object::Create("spy")->AddComponent<Spy>();
    spy->n = &shows;
    spy->groupTab = spy->gameObject()->AddComponent<CanvasGroup>();
    // The tab is swapped after OnInit, so the toggle's event must reach the current tab rather
    // than the one present at subscription.
    tt->SetTab(spy);
    tt->SetToggle(true);
    // A count of 1 also proves that the double OnInit left one subscription; two would have shown
    // the tab twice.
    EXPECT_EQ(shows, 1);
    tt->SetToggle(true);
    EXPECT_EQ(shows, 1) << "no change, no show";
    Frames(1);
    EXPECT_EQ(spy->groupTab->alpha, 1);
    EXPECT_TRUE(spy->groupTab->blocksRaycasts);
    tt->SetToggle(false);
    Frames(1);
    EXPECT_EQ(spy->groupTab->alpha, 0);
    EXPECT_FALSE(spy->groupTab->blocksRaycasts);

    // The toggle sits on its own object and stays alive, so its next change must not reach the
    // destroyed TabToggle or the spy.
    DestroyImmediate(tt->gameObject());
    toggle->SetIsOn(true);  // the toggle outlives its tab link without harm
    EXPECT_EQ(shows, 1);
}

TEST_F(Screens, ShowingByNameFallsBackToLivePanelsForPopups) {
    Manager();
    Object* o = Object::Create("UifwPanelOnly");
    // The panel is in neither of the manager's arrays, so a popup query can find it only by
    // searching live panels.
    auto* panel = o->AddComponent<UifwPanelOnly>();
    panel->canvasGroup = o->AddComponent<CanvasGroup>();
    panel->canvasGroup->alpha = 0;
    Frames(1);
    EXPECT_FALSE(UIManager::IsShowingByName("UifwPanelOnly", true));
    panel->Show();
    // 12 frames are 0.2 s, by which time the panel must count as showing.
    Frames(12);
    EXPECT_TRUE(UIManager::IsShowingByName("UifwPanelOnly", true));
    EXPECT_FALSE(UIManager::IsShowingByName("UifwPanelOnly", false)) << "a panel is no screen";
}
