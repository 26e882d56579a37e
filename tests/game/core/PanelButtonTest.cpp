/*
 * Tests panels, buttons, a cycling label and a billboard by stepping frames of 1/60 s and checking
 * values between and after their animations. Panels and buttons are made by helpers in a known
 * starting state. Clicks come either from Press, which calls the handler directly, or from Tap,
 * which feeds a touch through input and costs two frames. Most checks depend on how many frames
 * have passed, so a changed duration shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Screen.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/input/Input.h"
#include "game/core/Billboard.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"
#include "game/core/TextAnim.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;
using Pylo::Runtime::PyloButton;
using Pylo::Runtime::PyloPanel;
using TA = PyloButton::TypeAnimation;

// Separate classes because panels are looked up by their exact type. The third one derives from
// the first to show that a subclass does not answer for its base.
struct UifwPanelA : PyloPanel {};
struct UifwPanelB : PyloPanel {};
struct UifwPanelA2 : UifwPanelA {};

class UiFramework : public enginetest::WorldTest {
protected:
    void SetUp() override {
        InstallEngineHooks();
    }
    // Frames for `seconds` of game time.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    template <class T = PyloPanel>
    static T* MakePanel(const char* name, bool withContent = true) {
        Object* o = Object::Create(name);
        auto* p = o->AddComponent<T>();
        p->canvasGroup = o->AddComponent<CanvasGroup>();
        // The panel starts invisible and deaf to touches, so any later change of these three
        // values comes from the panel's own code.
        p->canvasGroup->alpha = 0;
        p->canvasGroup->blocksRaycasts = false;
        p->canvasGroup->interactable = false;
        // The content child is what Show and Hide scale; the fade works on the canvas group of the
        // panel itself.
        if (withContent) p->contentTrans = Object::Create("content", o)->AddComponent<RectTransform>();
        return p;
    }

    // A 200x200 button image in the middle of a canvas.
    static PyloButton* MakeButton(bool withImage = true) {
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<UICanvas>();
        Object* o = Object::Create("btn", canvas);
        o->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
        if (withImage) o->AddComponent<Image>();
        return o->AddComponent<PyloButton>();
    }
    // Skips hit testing and the down and up events, so interactable groups above the button and
    // the touch position play no part.
    static void Press(PyloButton* b) {
        PointerEventData e;
        b->OnPointerClick(e);
    }
    void Tap() {
        // The reference point (540, 960) falls on the button in the middle of the canvas and is
        // converted to real screen pixels first.
        const Vec2 at = Input::ReferenceToScreen({540, 960});
        InputFeed::PushTouch(0, TouchPhase::Began, at);
        Frames(1);
        InputFeed::PushTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
};

TEST_F(UiFramework, PanelShowPopsInAndOnlyThenTakesTouches) {
    auto* p = MakePanel("PanelA");
    p->Show();
    EXPECT_EQ(p->canvasGroup->alpha, 0);
    // Show puts the start of the animation in place at once: transparent, with the content at 0.8
    // of its size.
    EXPECT_EQ(p->contentTrans->transform().localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    // 5 frames are 0.083 s, partway through the fade. The panel does not count as showing until it
    // is fully opaque.
    Frames(5);
    EXPECT_GT(p->canvasGroup->alpha, 0);
    EXPECT_FALSE(p->IsShowing());
    EXPECT_FALSE(p->canvasGroup->blocksRaycasts) << "blocking that was off stays off until the end";
    EXPECT_FALSE(p->canvasGroup->interactable);
    Frames(5);  // 0.167 s
    EXPECT_TRUE(p->IsShowing());
    EXPECT_TRUE(p->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(p->canvasGroup->interactable);
    EXPECT_EQ(p->contentTrans->transform().localScale(), Vec3::One());
}

TEST_F(UiFramework, PanelHideKeepsOrDestroysThePanel) {
    auto* keep = MakePanel<UifwPanelA>("Keep");
    auto* gone = MakePanel<UifwPanelB>("Gone");
    for (PyloPanel* p : {static_cast<PyloPanel*>(keep), static_cast<PyloPanel*>(gone)}) p->Show();
    Seconds(0.2f);
    keep->Hide(false);
    gone->Hide(true);
    for (PyloPanel* p : {static_cast<PyloPanel*>(keep), static_cast<PyloPanel*>(gone)}) {
        EXPECT_FALSE(p->canvasGroup->blocksRaycasts) << "off at once";
        EXPECT_FALSE(p->canvasGroup->interactable);
    }
    // Hide destroys the panel at the end of the fade, so a Ref is used to ask about it without
    // touching a dead object.
    Ref<UifwPanelB> goneRef(gone);
    Seconds(0.05f);
    EXPECT_GT(keep->canvasGroup->alpha, 0);
    // Rounds to 4 frames; together with the 3 before, 0.117 s have passed, enough for the fade-out
    // to end.
    Seconds(0.07f);
    EXPECT_EQ(keep->canvasGroup->alpha, 0);
    EXPECT_NEAR(keep->contentTrans->transform().localScale().x, 0.8f, 1e-5f);
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA>(), keep) << "still listed";
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelB>(), nullptr);
    // One entry is left, so the destroyed panel has taken itself off the list.
    EXPECT_EQ(PyloPanel::_panelUIs.size(), 1u);

    PyloPanel* bare = MakePanel("Bare");
    bare->canvasGroup = nullptr;
    bare->Hide(true);  // nothing to fade: nothing happens
    Seconds(0.2f);
    // Hide(true) would destroy a panel after its fade. Without a group there is no fade, so the
    // panel stays alive and listed.
    EXPECT_NE(PyloPanel::GetPanel<PyloPanel>(), nullptr);
}

TEST_F(UiFramework, PanelHalfwayInIsNotShowingAndHideAllLeavesIt) {
    auto* shown = MakePanel<UifwPanelA>("Shown");
    auto* almost = MakePanel<UifwPanelB>("Almost");
    shown->Show();
    Seconds(0.2f);
    // Set by hand because a tween cannot be stopped exactly here. IsShowing wants full alpha, so
    // even 0.999 with blocking on does not count.
    almost->canvasGroup->alpha = 0.999f;  // where a show tween may stand
    almost->canvasGroup->blocksRaycasts = true;
    EXPECT_FALSE(almost->IsShowing());
    // Acts on panels that are showing, which is why the nearly visible one keeps its values.
    PyloPanel::HideAll();
    Seconds(0.2f);
    EXPECT_EQ(shown->canvasGroup->alpha, 0);
    EXPECT_EQ(almost->canvasGroup->alpha, 0.999f);
    EXPECT_TRUE(almost->canvasGroup->blocksRaycasts);

    shown->Show();
    almost->Show();
    Seconds(0.2f);
    PyloPanel::HideAllExcept<UifwPanelB>();
    Seconds(0.2f);
    EXPECT_EQ(shown->canvasGroup->alpha, 0);
    EXPECT_TRUE(almost->IsShowing());
}

TEST_F(UiFramework, GetPanelWantsTheExactClassAndALivePanel) {
    auto* derived = MakePanel<UifwPanelA2>("Derived");
    // The derived panel is the only one so far, so a lookup that accepted subclasses would return
    // it here.
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA>(), nullptr) << "a subclass is not the class";
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA2>(), derived);
    auto* first = MakePanel<UifwPanelA>("First");
    auto* second = MakePanel<UifwPanelA>("Second");
    // With two panels of the same class the one created first is returned.
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA>(), first);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA>(), second);
    // Unlike DestroyImmediate above, Destroy takes effect with the frame, so one has to run before
    // the lookup is checked.
    Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(PyloPanel::GetPanel<UifwPanelA>(), nullptr);
}

TEST_F(UiFramework, PanelShowWithWaitTakesTouchesAtOnceAndInteractsLater) {
    auto* p = MakePanel("Wait");
    p->Show(0.5f);
    // With a wait the panel counts as showing immediately. It already blocks touches to what lies
    // behind it, while its own controls stay off for the 0.5 s.
    EXPECT_TRUE(p->IsShowing());
    EXPECT_TRUE(p->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(p->canvasGroup->interactable);
    Seconds(0.45f);
    EXPECT_FALSE(p->canvasGroup->interactable);
    // 27 and 6 frames make 0.55 s, just past the wait.
    Seconds(0.1f);
    EXPECT_TRUE(p->canvasGroup->interactable);
}

TEST_F(UiFramework, ButtonFiresOnlyAfterThePressAndItsReturn) {
    PyloButton* b = MakeButton();
    // The status and info arrays share the animation type as index. The flag turns an entry on;
    // its info alone has no effect.
    b->animatedButtonStatus[static_cast<int>(TA::Scale)] = true;
    auto& scale = b->animatedButtonInfo[static_cast<int>(TA::Scale)];
    scale.duration = 0.4f;  // 0.2 s down, 0.2 s back
    scale.endValueV2 = {0.5f, 0.5f};
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Tap();  // the click lands in the second frame: one frame of the press has run
    // 7 of the 12 downward frames have run by now, so the scale lies between 1 and 0.5.
    Frames(6);
    const Vec3 mid = b->transform().localScale();
    EXPECT_LT(mid.x, 1.0f);
    EXPECT_GT(mid.x, 0.5f);
    // The end value has two components, so z is sent from 1 to 0 while x goes from 1 to 0.5, and z
    // falls faster.
    EXPECT_LT(mid.z, mid.x) << "the pressed scale heads for a flat z";
    Frames(15);  // 0.367 s in
    EXPECT_EQ(clicks, 0) << "not before the return ends";
    EXPECT_TRUE(b->_isClick);
    // That makes 26 frames or 0.43 s, past the 0.4 s of press and return together.
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->_isClick);
    EXPECT_EQ(b->transform().localScale(), Vec3::One());
}

TEST_F(UiFramework, SecondClickDuringThePressNeedsMultipleClick) {
    for (bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multipleClick" : "single");
        // Each pass starts with an empty world and no tweens, so an animation left over from the
        // first pass cannot add clicks to the second.
        World::Reset();
        InstallEngineHooks();
        Tweens::Reset();
        PyloButton* b = MakeButton();
        b->multipleClick = multiple;
        b->animatedButtonStatus[static_cast<int>(TA::Move)] = true;
        auto& move = b->animatedButtonInfo[static_cast<int>(TA::Move)];
        move.duration = 0.2f;
        move.endValueV2 = {0, -20};
        std::vector<int> clickFrames;
        b->onClick.AddListener([&] { clickFrames.push_back(Time::frameCount()); });
        Frames(1);
        Press(b);
        // 3 frames into a press of 12, so the second click meets a running animation.
        Seconds(0.05f);
        Press(b);
        Seconds(0.5f);
        // A single-click button drops the second press instead of saving it for later.
        ASSERT_EQ(clickFrames.size(), multiple ? 2u : 1u);
        if (multiple) {
            EXPECT_GT(clickFrames[1], clickFrames[0]) << "each press ends on its own";
        }
        Press(b);  // after the press a click is taken again
        Seconds(0.5f);
        EXPECT_EQ(clickFrames.size(), multiple ? 3u : 2u);
    }
}

TEST_F(UiFramework, ButtonIgnoresClicksWhenItOrItsGroupIsNotInteractable) {
    PyloButton* b = MakeButton();
    int clicks = 0, downs = 0, ups = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->onDown.AddListener([&] { ++downs; });
    // The pressing flag is cleared before the listeners run, so they see the button as released.
    b->onUp.AddListener([&] { EXPECT_FALSE(b->IsPressing); ++ups; });
    Frames(1);
    Tap();
    Seconds(0.1f);
    EXPECT_EQ(clicks, 1) << "no animations: the listeners run after two empty steps";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // The group sits on the parent canvas, so the button has to look up the hierarchy. A disabled
    // group silences down and up too.
    auto* group = b->gameObject()->parent()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap();
    Seconds(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Now the group allows input and the button itself refuses it. That blocks the click but not
    // the down and up reports, which rise to 2.
    group->interactable = true;
    b->interactable = false;
    Tap();
    Seconds(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 2) << "press and release still report";
    EXPECT_EQ(ups, 2);
}

TEST_F(UiFramework, IdleLoopRepeatsTheLargestCountAndPausesDuringThePress) {
    PyloButton* b = MakeButton();
    b->loopButtonStatus[static_cast<int>(TA::Rotate)] = true;
    auto& loop = b->loopButtonInfo[static_cast<int>(TA::Rotate)];
    loop.duration = 1;
    loop.endValueV3 = {0, 0, 10};
    loop.loopType = LoopType::Yoyo;
    loop.ease = Ease::Linear;
    b->animatedButtonStatus[static_cast<int>(TA::Scale)] = true;
    b->animatedButtonInfo[static_cast<int>(TA::Scale)].duration = 0.2f;
    b->animatedButtonInfo[static_cast<int>(TA::Scale)].endValueV2 = {0.9f, 0.9f};
    Frames(1);
    const float total = b->_sequenceLoop.Duration(true);
    EXPECT_TRUE(std::isfinite(total)) << "a count, not an endless loop";
    // The idle duration of 1 s is split into two legs of 0.5 s, and the loop count is the largest
    // int, so the total is finite. The tolerance is relative because a float cannot hold this
    // number exactly.
    EXPECT_NEAR(total, 0.5 * 2147483647.0, 0.5 * 2147483647.0 * 1e-6);
    Seconds(0.75f);  // one leg out, half a leg back
    // At 0.5 s the angle reaches 10 degrees, and 0.25 s later it is halfway back at 5. One frame
    // turns it by a third of a degree, so 0.7 allows an error of two frames.
    EXPECT_NEAR(b->transform().localEulerAngles().z, 5, 0.7f);

    Press(b);
    Frames(1);
    EXPECT_FALSE(b->_sequenceLoop.IsPlaying());
    // The press takes 0.2 s; 19 frames after it the listeners have run and the idle loop goes on.
    Seconds(0.3f);
    EXPECT_TRUE(b->_sequenceLoop.IsPlaying()) << "resumes after the listeners";
    EXPECT_TRUE(b->_sequenceLoop.IsActive());
}

TEST_F(UiFramework, ColourPressNeedsAnImageAndReturnsToTheOldColour) {
    for (bool withImage : {true, false}) {
        SCOPED_TRACE(withImage ? "image" : "no image");
        World::Reset();
        InstallEngineHooks();
        Tweens::Reset();
        PyloButton* b = MakeButton(withImage);
        if (withImage) b->gameObject()->GetComponent<Image>()->color = Color{1, 0, 0, 1};
        b->animatedButtonStatus[static_cast<int>(TA::Color)] = true;
        b->animatedButtonStatus[static_cast<int>(TA::Move)] = true;
        b->animatedButtonInfo[static_cast<int>(TA::Color)].duration = 0.2f;
        b->animatedButtonInfo[static_cast<int>(TA::Color)].endValueC = Color{0, 0, 1, 1};
        b->animatedButtonInfo[static_cast<int>(TA::Move)].duration = 0.2f;
        b->animatedButtonInfo[static_cast<int>(TA::Move)].endValueV2 = {10, 20};
        // With an image this loop runs too, and the pure blue checked below shows that it does not
        // disturb the press colour.
        b->loopButtonStatus[static_cast<int>(TA::Color)] = true;  // skipped without an image
        b->loopButtonInfo[static_cast<int>(TA::Color)].duration = 0.4f;
        b->transform().SetLocalPosition({5, 5, 3});
        int clicks = 0;
        b->onClick.AddListener([&] { ++clicks; });
        Frames(1);
        Press(b);
        // 6 frames are half of 0.2 s, the turning point. The end value is an offset from the
        // start, so x is 5 + 10 = 15 and y is 5 + 20 = 25.
        Seconds(0.1f);
        EXPECT_NEAR(b->transform().localPosition().x, 15, 1e-3f);
        EXPECT_NEAR(b->transform().localPosition().y, 25, 1e-3f);
        EXPECT_EQ(b->transform().localPosition().z, 0);
        if (withImage) {
            EXPECT_EQ(b->gameObject()->GetComponent<Image>()->color, (Color{0, 0, 1, 1}));
        }
        Seconds(0.12f);
        EXPECT_EQ(clicks, 1);
        // The move works in two dimensions: z goes from 3 to 0 on the way out, and the return
        // leads to (5, 5, 0). A missing image drops the colour part but not the move or the click.
        EXPECT_EQ(b->transform().localPosition(), (Vec3{5, 5, 0}));
    }
}

TEST_F(UiFramework, DestroyedButtonNeverFires) {
    PyloButton* b = MakeButton();
    b->animatedButtonStatus[static_cast<int>(TA::Scale)] = true;
    b->animatedButtonInfo[static_cast<int>(TA::Scale)].duration = 0.2f;
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    Press(b);
    // Destroyed at the start of the press. The 0.5 s after it are well past the point where the
    // listeners would have run.
    Destroy(b->gameObject());
    Seconds(0.5f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFramework, TextAnimCyclesItsTextsOnGameTime) {
    Object* o = Object::Create("label");
    auto* text = o->AddComponent<Text>();
    auto* anim = o->AddComponent<TextAnim>();
    anim->_contents = {"a", "b", "c"};
    anim->_timeInterval = 0.5f;
    std::vector<std::string> seen;
    // The first text appears with the first frame, not after the first interval.
    Frames(1);
    seen.push_back(text->text);
    for (int i = 0; i < 3; ++i) {
        Seconds(0.5f);
        seen.push_back(text->text);
    }
    // After the last text the index wraps, so the third interval shows "a" again.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));

    auto* empty = Object::Create("empty")->AddComponent<TextAnim>();
    (void)empty;
    Frames(2);  // no texts: nothing shown, nothing breaks
}

TEST_F(UiFramework, BillboardFacesTheCameraAndKeepsLockedAxes) {
    using Pylo::Runtime::Billboard;
    Object* camObj = Object::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition({0, 0, -10});

    // Straight up is included because it is parallel to the usual up vector, where a plain cross
    // product gives zero. The third direction has a length of about 0.99, so it is normalised
    // before comparing.
    for (Vec3 f : {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0.3f, 0.5f, -0.8f}, Vec3{0, 1, 0}}) {
        Quat q = Billboard::LookRotation(f);
        Vec3 got = q.Rotate({0, 0, 1});
        Vec3 want = f / f.Length();
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }

    Object* o = Object::Create("sign");
    o->transform().SetPosition({3, 0, 0});
    // A roll of 30 degrees to be kept by lockZ. Turning about the forward axis does not move that
    // axis, so the sign can keep its roll and still face the camera.
    o->transform().SetLocalEulerAngles({0, 0, 30});
    auto* bb = o->AddComponent<Billboard>();
    bb->lockZ = true;
    Frames(1);
    Vec3 fwd = o->transform().rotation().Rotate({0, 0, 1});
    // From (3, 0, 0) to the camera is (-3, 0, -10), about (-0.29, 0, -0.96) at unit length.
    Vec3 to = (Vec3{0, 0, -10} - Vec3{3, 0, 0});
    to = to / to.Length();
    EXPECT_NEAR(fwd.x, to.x, 1e-3f);
    EXPECT_NEAR(fwd.z, to.z, 1e-3f);
    EXPECT_NEAR(o->transform().eulerAngles().z, 30, 1e-2f);

    // This type copies the camera's view direction instead of pointing at its position, so the
    // sign's offset of 3 no longer matters.
    bb->billboardType = Pylo::Runtime::BillboardType::CameraForward;
    bb->lockZ = false;
    Frames(1);
    Vec3 cf = camObj->GetComponent<Camera>()->forward();
    fwd = o->transform().rotation().Rotate({0, 0, 1});
    EXPECT_NEAR(fwd.x, cf.x, 1e-4f);
    EXPECT_NEAR(fwd.z, cf.z, 1e-4f);
}
