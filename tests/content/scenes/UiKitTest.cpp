/*
 * Builds widgets with the UI kit and plays a finger on them, checking that the right one reacts. A
 * touch goes in as an event pushed to the input feed at a screen point, and takes effect only as
 * frames are run, so the interaction checks come after a push and some frames. Callbacks count
 * into locals of the test, which must outlive the frames that may fire them. The camera and label
 * checks need no touch and read positions and font sizes directly.
 */
#include <gtest/gtest.h>

#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/physics/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/input/Input.h"
#include "game/core/PyloButton.h"
#include "tests/content/SceneFixture.h"

namespace {

namespace kit = content::kit;
using engine::Vec2;

class UiKitTest : public contenttest::SceneTest {
protected:
    // Press and release at the centre of an object, as a player's tap.
    void TapCentre(engine::Object* o) {
        Vec2 at;
        // A failed ASSERT here leaves only this helper, not the calling test, so the caller's own
        // checks still run without a tap having been made.
        ASSERT_TRUE(engine::EventSystem::ScreenPointOf(o, at));
        // Began and Ended are pushed with a frame between them, so the press and the release are
        // handled in separate frames.
        engine::InputFeed::PushTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        engine::InputFeed::PushTouch(0, engine::TouchPhase::Ended, at);
        Frames(1);
        Frames(12);  // the press squeezes and returns before the click fires
    }
};

TEST_F(UiKitTest, KitButtonsReceiveTapsAtTheirCentreUnlessAPopupCoversThem) {
    engine::Object* canvas = kit::RootCanvas("Canvas")->gameObject();
    struct Case {
        kit::ButtonParts parts;
        int clicks = 0;
    };
    Case cases[] = {
        {kit::TextButton("btnPlay", canvas, "ui/btn_green", "PLAY", kit::anchor::Bottom, kit::AboveSafeBottom())},
        {kit::RoundButton("btnSetting", canvas, "ui/btn_settings", kit::anchor::TopRight, {-40, -80})},
        {kit::IconButton("btnHome", canvas, "ui/btn_blue", "ui/icon_home", kit::anchor::Left, {40, 300})},
    };
    // The listener holds a reference to the array element, so the cases must stay where they are.
    // In a vector that grew later, the counters would dangle.
    for (auto& c : cases) c.parts.button->onClick.AddListener([&c] { ++c.clicks; });
    // The house press: squeezed right after the release, the click only once it is back.
    {
        kit::ButtonParts& b = cases[0].parts;
        Vec2 at;
        ASSERT_TRUE(engine::EventSystem::ScreenPointOf(b.object, at));
        engine::InputFeed::PushTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        engine::InputFeed::PushTouch(0, engine::TouchPhase::Ended, at);
        // Three frames after the release is still inside the squeeze. With the 12 below, the click
        // has 15 frames to arrive.
        Frames(3);
        EXPECT_LT(b.object->transform().localScale().x, 0.99f);
        EXPECT_EQ(cases[0].clicks, 0);
        Frames(12);
        EXPECT_EQ(cases[0].clicks, 1);
        EXPECT_FLOAT_EQ(b.object->transform().localScale().x, 1);
        // Back to zero, because the loop below taps this button again and expects exactly one
        // click from each case.
        cases[0].clicks = 0;
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.parts.object->name);
        TapCentre(c.parts.object);
        EXPECT_EQ(c.clicks, 1);
    }
    EXPECT_EQ(cases[0].parts.label->text, "PLAY");
    EXPECT_NE(cases[2].parts.icon, nullptr);

    // A popup's veil takes every touch, the popup's own button still works.
    kit::PopupParts popup = kit::Popup("PopupSetting", canvas, {800, 900}, "Settings");
    kit::ButtonParts close = kit::RoundButton("btnClose", popup.card->gameObject(), "ui/btn_close",
                                              kit::anchor::TopRight, {20, 20});
    int closes = 0;
    close.button->onClick.AddListener([&] { ++closes; });
    TapCentre(cases[0].parts.object);
    TapCentre(close.object);
    // Still 1 from the loop above: the tap on the covered button added nothing, while the close
    // button on the card got its own.
    EXPECT_EQ(cases[0].clicks, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup.root->name, "PopupSetting");
    EXPECT_NE(popup.group, nullptr);
}

TEST_F(UiKitTest, FacesAreAtLeastATouchTargetAndTakeTheGamesOwnButton) {
    engine::Object* canvas = kit::RootCanvas("Canvas")->gameObject();
    kit::ButtonParts face = kit::ButtonFace("btnTiny", canvas, "ui/btn_grey", kit::anchor::Centre, {}, {60, 40}, "OK");
    // A bare face has no button of either kind. The pointer stays null until AddButton fills it in
    // below, so nothing may listen on it before then.
    EXPECT_EQ(face.button, nullptr);
    EXPECT_EQ(face.object->GetComponent<Pylo::Runtime::PyloButton>(), nullptr);
    // The face was asked for at 60 by 40, so the kit has to enlarge it to reach the minimum on
    // both sides.
    engine::Rect r = face.object->GetComponent<engine::RectTransform>()->rect();
    EXPECT_GE(r.width, kit::kMinTouch);
    EXPECT_GE(r.height, kit::kMinTouch);
    // Any Selectable the game brings is routed the same way.
    kit::AddButton(face);
    int clicks = 0;
    face.button->onClick.AddListener([&] { ++clicks; });
    TapCentre(face.object);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, SlidersTogglesAndBarsWorkUnderTheFinger) {
    engine::Object* canvas = kit::RootCanvas("Canvas")->gameObject();
    kit::SliderParts slider = kit::Slider("sliderMusic", canvas, kit::anchor::Centre, {0, 400}, {800, 40}, 0.2f);
    EXPECT_GE(slider.slider->gameObject()->GetComponent<engine::RectTransform>()->rect().height, kit::kMinTouch);
    EXPECT_NEAR(slider.fill->fillAmount(), 0.2f, 1e-4f);
    // The fill lies exactly on its track, whatever the value.
    const engine::Rect track = slider.back->rectTransform()->worldRect(), fill = slider.fill->rectTransform()->worldRect();
    // At value 0.2 the fill's rectangle is still as wide as the track, not a fifth of it. The
    // value shows through fillAmount alone, so resizing the fill would break this.
    EXPECT_NEAR(fill.x, track.x, 1e-3f);
    EXPECT_NEAR(fill.width, track.width, 1e-3f);
    EXPECT_NEAR(fill.height, track.height, 1e-3f);
    // A press three quarters along the bar, near its lower edge, sets the value.
    Vec2 at = engine::Input::ReferenceToScreen({540 - 400 + 600, 960 + 400 - 50});
    // The bar is 800 wide around x 540, so its left end is 140 and the press at 740 is 600 / 800 =
    // 0.75 along. It is 50 below the centre, outside the 40 high bar asked for, and lands only
    // because the touch area is taller.
    engine::InputFeed::PushTouch(0, engine::TouchPhase::Began, at);
    Frames(1);
    engine::InputFeed::PushTouch(0, engine::TouchPhase::Ended, at);
    Frames(1);
    EXPECT_NEAR(slider.slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(slider.fill->fillAmount(), 0.75f, 0.01f);

    kit::ToggleParts toggle = kit::Toggle("toggleSound", canvas, kit::anchor::Centre, {0, -200}, true);
    EXPECT_TRUE(toggle.check->enabled());
    // The toggle starts on, so a single tap must turn it off and hide the check mark with it.
    TapCentre(toggle.back->gameObject());
    EXPECT_FALSE(toggle.toggle->isOn());
    EXPECT_FALSE(toggle.check->enabled());

    kit::ProgressParts bar = kit::ProgressBar("imgLoading", canvas, kit::anchor::Bottom, {0, 200}, {720, 64}, 0.4f);
    EXPECT_EQ(bar.fill->type, engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar.fill->fillAmount(), 0.4f);
    EXPECT_NE(bar.back->sprite(), nullptr);
}

TEST_F(UiKitTest, WorldCameraShowsTheScreenAtOneUnitPerHundredPixels) {
    engine::Camera* cam = kit::WorldCamera();
    ASSERT_EQ(engine::Camera::main(), cam);
    engine::Vec3 top = cam->ScreenToWorldPoint({540, 1920, 10});
    engine::Vec3 bottom = cam->ScreenToWorldPoint({540, 0, 10});
    // The two points are 1920 pixels apart, and 1920 / 100 gives 19.2 units. Pixel column 540 has
    // to fall on world x 0.
    EXPECT_NEAR(top.y - bottom.y, 19.2f, 1e-3f);
    EXPECT_NEAR(top.x, 0, 1e-3f);
}

}  // namespace

namespace {

TEST_F(UiKitTest, LabelsShrinkToTheirBoxDownToAFloorThenWrap) {
    engine::Object* canvas = kit::RootCanvas("Canvas")->gameObject();
    struct Case {
        const char* text;
        float box;
        bool shrinks, wraps;
    };
    // The three outcomes in order: fits at 60 and is left alone, fits on one line once shrunk, and
    // still too long at the smallest size, so it wraps as well.
    const Case cases[] = {{"OK", 400, false, false},
                          {"BUILD A MONSTER", 480, true, false},
                          {"A VERY LONG CAPTION THAT NEVER FITS", 300, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Text* t = kit::Label("Label", canvas, c.text, 60, kit::anchor::Centre, {}, {c.box, 100});
        kit::FitText(t);
        // The floor is 70% of the asked size, 60 * 0.7 = 42, with 0.01 allowed for float rounding.
        EXPECT_GE(t->fontSize, 60 * 0.7f - 0.01f);
        EXPECT_EQ(t->wrap, c.wraps);
        EXPECT_EQ(t->fontSize < 60, c.shrinks);
    }
}

}  // namespace
