/*
 * Feeds touches through the fixture's world and checks which object gets which pointer event, and
 * in what order. Spy and DragSpy append to one vector owned by the test, so the order across
 * several objects can be compared as a whole. Each touch helper steps one frame, so the log is
 * already up to date when it returns. Points are canvas units on a 1080 x 1920 canvas whose centre
 * is (540, 960). The last test leaves touches out and asks for the draw list and raycasts
 * directly.
 */
#include "UIFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using enginetest::UITest;

namespace {

// Writes every pointer event it gets as "name:event".
struct Spy : Component,
             IPointerDownHandler,
             IPointerUpHandler,
             IPointerClickHandler,
             IPointerEnterHandler,
             IPointerExitHandler {
    // Borrowed from the test body. That vector is a local and is gone by TearDown, so no event may
    // reach the spy after the body returns.
    std::vector<std::string>* log;
    explicit Spy(std::vector<std::string>* l) : log(l) {}
    void Note(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

struct DragSpy : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log;
    // Sum of the drag deltas, so a test can check how much movement was reported as well as how
    // often.
    Vec2 total{};
    explicit DragSpy(std::vector<std::string>* l) : log(l) {}
    void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ":begin"); }
    void OnDrag(PointerEventData& e) override { total += e.delta; log->push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(name() + ":end"); }
};

}  // namespace

// Two overlapping images, "back" first; the scenario changes one thing and
// says which one a tap at the overlap reaches.
TEST_F(UITest, TapReachesTopmostTargetTheGroupsLetThrough) {
    struct Case {
        const char* what;
        std::function<void(Image* back, Image* front, UICanvas* canvas)> setup;
        const char* clicked;  // nullptr: nothing clicks
    };
    // Each setup runs after both images have their buttons and before the tap. Unless a case
    // changes it, the canvas has sorting order 0 and the two images are plain siblings.
    const Case cases[] = {
        {"later sibling is on top", [](Image*, Image*, UICanvas*) {}, "front"},
        {"blocksRaycasts off passes through",
         [](Image*, Image* f, UICanvas*) { f->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "back"},
        {"alpha 0 still blocks",
         [](Image*, Image* f, UICanvas*) { f->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, "front"},
        {"raycastTarget off passes through", [](Image*, Image* f, UICanvas*) { f->raycastTarget = false; }, "back"},
        {"inactive object passes through", [](Image*, Image* f, UICanvas*) { f->gameObject()->SetActive(false); },
         "back"},
        {"interactable off: the button blocks but does not click",
         [](Image*, Image* f, UICanvas*) { f->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
         nullptr},
        {"overrideSorting lifts an earlier sub-canvas",
         [](Image* b, Image*, UICanvas*) {
             // Order 1 beats the root's 0 because overrideSorting is on; the case after this one
             // sets 5 without it and front still wins.
             auto* sub = b->gameObject()->AddComponent<UICanvas>();
             sub->overrideSorting = true;
             sub->sortingOrder = 1;
         },
         "back"},
        {"a plain sub-canvas keeps hierarchy order",
         [](Image* b, Image*, UICanvas*) { b->gameObject()->AddComponent<UICanvas>()->sortingOrder = 5; }, "front"},
        {"a higher root canvas wins",
         [](Image* b, Image*, UICanvas*) {
             auto* top = MakeCanvas("Top", 3);
             b->gameObject()->transform().SetParent(&top->transform(), false);
         },
         "back"},
    };
    // Every case starts from a reset state, and the hooks go in again before the tap because
    // touches are routed from the Input hook.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Hook();
        int clicks[2] = {0, 0};
        auto* canvas = MakeCanvas("Canvas");
        Image* imgs[2];
        const char* names[2] = {"back", "front"};
        for (int i = 0; i < 2; ++i) {
            // Both are 200 wide, so back spans x 440 to 640 and front 490 to 690; the tap at 565
            // lies in both.
            imgs[i] = MakeImage(names[i], canvas->gameObject(), {float(i) * 50, 0});
            auto* b = imgs[i]->gameObject()->AddComponent<Button>();
            // The index is copied because i changes as the loop goes on, while clicks is taken by
            // reference so the counts reach the array checked below.
            b->onClick.AddListener([&clicks, i] { ++clicks[i]; });
        }
        c.setup(imgs[0], imgs[1], canvas);
        Tap({540 + 25, 960});
        if (!c.clicked) {
            // Both counters matter: the blocked button must not click, and the tap must not fall
            // through to the one behind.
            EXPECT_EQ(clicks[0] + clicks[1], 0);
        } else {
            int want = std::string(c.clicked) == "back" ? 0 : 1;
            EXPECT_EQ(clicks[want], 1);
            EXPECT_EQ(clicks[1 - want], 0);
        }
    }
}

TEST_F(UITest, ClickNeedsReleaseOnTheSameTargetWithinTheThreshold) {
    std::vector<std::string> log;
    auto* canvas = MakeCanvas("Canvas");
    auto* a = MakeImage("a", canvas->gameObject(), {-300, 0});
    a->gameObject()->AddComponent<Spy>(&log);
    auto* b = MakeImage("b", canvas->gameObject(), {300, 0});
    b->gameObject()->AddComponent<Spy>(&log);
    // The centres of a (x 140 to 340) and b (x 740 to 940), which leaves a gap between them.
    Vec2 ca{240, 960}, cb{840, 960};

    Down(ca);
    MoveTo({ca.x + 9, ca.y});  // under the 10 px threshold
    Up({ca.x + 9, ca.y});
    // The exit comes after the click, since a lifted finger no longer hovers over anything.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
    log.clear();

    Down(ca);
    MoveTo({ca.x + 11, ca.y});  // beyond it, still over a
    // Coming back to the start does not restore the click: once the finger has gone past the
    // threshold, the press cannot become one.
    MoveTo(ca);
    Up(ca);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:exit"}));
    log.clear();

    Down(ca);  // released over b: up goes to a, no click anywhere
    MoveTo(cb);
    Up(cb);
    // The move gives a its exit and b its enter, but the release still belongs to the object that
    // was pressed, so a:up comes after b:enter.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
    log.clear();

    // A child without handlers bubbles to its parent.
    auto* icon = MakeImage("icon", a->gameObject(), {0, 0}, {50, 50});
    (void)icon;
    // The icon covers x 215 to 265 and takes the hit at 240, yet the log reads as if a had been
    // hit itself.
    Tap(ca);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

TEST_F(UITest, DragGoesToTheDragHandlerAndEndsThePress) {
    std::vector<std::string> log;
    auto* canvas = MakeCanvas("Canvas");
    auto* list = MakeImage("list", canvas->gameObject(), {0, 0}, {800, 800});
    auto* drag = list->gameObject()->AddComponent<DragSpy>(&log);
    auto* item = MakeImage("item", list->gameObject(), {0, 0});
    item->gameObject()->AddComponent<Spy>(&log);

    // The item has no drag handler, so the press starts on it while the drag goes up to the list.
    Down({540, 960});
    MoveTo({545, 960});
    MoveTo({560, 960});   // beyond the threshold: drag begins, the item's press ends
    MoveTo({560, 960});   // no movement: no drag event
    MoveTo({600, 1000});
    Up({600, 1000});
    // The item gets its up when the drag begins and never a click. Its exit waits for the release,
    // because (600, 1000) is still inside it.
    EXPECT_EQ(log, (std::vector<std::string>{"item:enter", "item:down", "list:begin", "item:up", "list:drag",
                                             "list:drag", "list:end", "item:exit"}));
    // Deltas are screen pixels; at this screen size one pixel per unit.
    EXPECT_NEAR(drag->total.x, 55, 1e-3f);
    // The 5 pixels moved before the drag began are not reported: x is 15 (545 to 560) plus 40, and
    // y is 40 from the last move.
    EXPECT_NEAR(drag->total.y, 40, 1e-3f);
}

TEST_F(UITest, DestroyingTheTargetMidPressIsSafe) {
    std::vector<std::string> log;
    auto* canvas = MakeCanvas("Canvas");
    auto* a = MakeImage("a", canvas->gameObject(), {0, 0});
    a->gameObject()->AddComponent<Spy>(&log);
    Down({540, 960});
    // The pointer is still held, so the next two frames route a move and a release whose pressed
    // object is gone. Neither may write to the log.
    DestroyImmediate(a->gameObject());
    MoveTo({560, 960});
    Up({560, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down"}));
}

TEST_F(UITest, EachFingerIsItsOwnPointer) {
    std::vector<std::string> log;
    auto* canvas = MakeCanvas("Canvas");
    MakeImage("a", canvas->gameObject(), {-300, 0})->gameObject()->AddComponent<Spy>(&log);
    MakeImage("b", canvas->gameObject(), {300, 0})->gameObject()->AddComponent<Spy>(&log);
    // The presses are nested: finger 1 goes down and up while finger 0 is held, and that must
    // neither end nor cancel the first press.
    Down({240, 960}, 0);
    Down({840, 960}, 1);
    Up({840, 960}, 1);
    Up({240, 960}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "b:enter", "b:down", "b:up", "b:click",
                                             "b:exit", "a:up", "a:click", "a:exit"}));
}

TEST_F(UITest, CollidersCatchThePointerBelowTheUI) {
    std::vector<std::string> log;
    auto* camObj = Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    // The camera looks at the world origin, where the slot sits, so the slot appears at the screen
    // centre that is tapped.
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    auto* slot = Object::Create("slot");
    slot->AddComponent<BoxCollider2D>()->size = {2, 2};
    slot->AddComponent<Spy>(&log);
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"slot:enter", "slot:down", "slot:up", "slot:click", "slot:exit"}));
    log.clear();

    // A UI panel over it takes the touch instead.
    auto* canvas = MakeCanvas("Canvas");
    // The panel has no handlers at all, but being hit is enough to keep the touch from the
    // collider.
    MakeImage("panel", canvas->gameObject(), {0, 0});
    Tap({540, 960});
    EXPECT_TRUE(log.empty());

    Vec2 s;
    // Asserted rather than expected, because s holds no usable point if the call fails.
    ASSERT_TRUE(EventSystem::ScreenPointOf(slot, s));
    EXPECT_NEAR(s.x, 540, 1e-3f);
    EXPECT_NEAR(s.y, 960, 1e-3f);
}

TEST_F(UITest, DrawListIsBackToFrontWithFinalColoursAndClips) {
    // Made first but with the higher order, so popup can come last in the list only through
    // sorting, not through creation order.
    auto* top = MakeCanvas("Top", 2);
    auto* base = MakeCanvas("Base", 0);
    auto* bg = MakeImage("bg", base->gameObject(), {0, 0}, {1080, 1920});
    auto* view = MakeImage("view", base->gameObject(), {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* inside = MakeImage("inside", view->gameObject(), {150, 0});  // 590..790, clipped at 740
    auto* label = inside->gameObject()->AddComponent<Text>();
    (void)label;
    auto* hidden = MakeImage("hidden", base->gameObject(), {0, 0});
    hidden->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    auto* popup = MakeImage("popup", top->gameObject(), {0, 0});
    popup->color = Color(1, 0, 0, 0.5f);

    auto list = UISystem::CollectDrawList();
    std::vector<std::string> names;
    for (auto& it : list) names.push_back(it.graphic->name());
    // inside appears twice, once for its Image and once for its Text. hidden is left out because
    // its alpha is 0, although such an image still blocks touches.
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "view", "inside", "inside", "popup"}));
    EXPECT_EQ(list.back().color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(list[2].clipped);
    // The view's own rectangle: 400 square around (540, 960), so its corner is (340, 760).
    EXPECT_EQ(list[2].clipRect, (Rect{340, 760, 400, 400}));
    EXPECT_FALSE(list[0].clipped);
    (void)bg;
    // Clipped parts do not catch the pointer: outside the view, the bg does.
    EXPECT_EQ(EventSystem::Raycast(Input::ReferenceToScreen({540 + 220, 960})).gameObject, bg->gameObject());
    // x 760 is within inside but past the clip edge at 740, while 710 is within both. popup and
    // hidden end at 640, so they cannot take either hit.
    EXPECT_EQ(EventSystem::Raycast(Input::ReferenceToScreen({540 + 170, 960})).gameObject, inside->gameObject());
}
