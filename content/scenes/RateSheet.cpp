/*
 * Builds a rating sheet as a tree of objects and hands its parts to a RateManager through that
 * component's fields. Both entry points make a host panel with its own canvas group, then call one
 * shared helper, which hangs the sheet below the host and returns the manager for the host to
 * keep. After that, taps go to the manager: a star passes its index, and the green button calls
 * HidePopup. Only the starting state is set here, with the filled stars, feedback view and green
 * button inactive.
 */
#include "content/scenes/RateSheet.h"

#include <fmt/format.h>

#include "game/core/PyloButton.h"
#include "content/art/ArtNames.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "game/services/ButtonScale.h"
#include "game/services/RateManager.h"
#include "game/services/RatingPanel.h"
#include "game/services/RateUs.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;
using Vexo::Rate::RateManager;

namespace {
// Used for both the card's height and the manager's panelHeight, so the two can't drift apart.
constexpr float kSheetHeight = 852;

void Pressable(Object* o) { o->AddComponent<Vexo::Rate::ButtonScale>(); }

// The sheet itself under its host: the backdrop, the stars, the feedback
// view and the submit buttons.
RateManager* BuildSheet(Object* root) {
    engine::CanvasGroup* sheetGroup = k::Panel("Sheet", root);
    Object* sheet = sheetGroup->gameObject();
    auto* m = sheet->AddComponent<RateManager>();
    m->canvasGroup = sheetGroup;
    m->panelHeight = kSheetHeight;
    engine::Image* veil = k::Veil("btnBackdrop", sheet);
    auto* backdrop = veil->gameObject()->AddComponent<Pylo::Runtime::PyloButton>();
    backdrop->targetGraphic = veil;
    m->btnBackdrop = backdrop;

    engine::Image* card = k::Sliced("container", sheet, A::kPanel, k::anchor::BottomBand, {}, {0, kSheetHeight});
    Object* c = card->gameObject();
    m->container = k::RectOf(c);
    engine::Text* title = k::Label("titleObject", c, "ENJOYING WOBBLE?", 70, k::anchor::TopBand, {0, -3}, {-120, 110});
    m->titleObject = title->gameObject();
    // A child of the title, so deactivating titleObject hides this line with it.
    k::Label("Ask", title->gameObject(), "Tap a star to rate us", 44, k::anchor::Bottom, {0, -127}, {900, 70});
    Object* top = k::Node("topPoint", c, k::anchor::Top, {0, -110}, {10, 10});
    m->topPoint = top;

    Object* row = k::Node("starRow", c, k::anchor::Top, {0, -330}, {900, 170});
    m->starRow = k::RectOf(row);
    Vexo::Rate::RateManager* self = m;
    engine::Ref<RateManager> ref(self);
    for (int i = 0; i < 5; ++i) {
        // Stars sit 170 apart around the row's centre: i = 0 gives x = -340, i = 2 gives 0 and i =
        // 4 gives 340. At 150 wide, the outer edges reach 415 either way, inside the row's half
        // width of 450.
        k::ButtonParts star =
            k::ButtonFace(fmt::format("Star[{}]", i), row, A::kStarEmpty, k::anchor::Centre, {-340.0f + 170 * i, 0}, {150, 150});
        // The index is captured by value, since i changes with each pass; ref is tested at tap
        // time before it is used.
        k::AddButton(star)->onClick.AddListener([ref, i] {
            if (ref) ref->OnStarClick(i);
        });
        Pressable(star.object);
        engine::Image* on = k::Image("starOn", star.object, A::kStarFilled, k::anchor::Fill, {}, {});
        k::Stretch(on->gameObject());
        // The filled star covers the whole button, so it must not take the touches meant for it.
        on->raycastTarget = false;
        on->gameObject()->SetActive(false);
        // Pushed in loop order, so starsOn[i] belongs to the star that reports i.
        m->starsOn.push_back(on->gameObject());
    }

    // The feedback view takes the place of the title and the ask.
    Object* fb = k::Node("feedbackObj", c, k::anchor::Top, {0, -290}, {900, 240});
    k::Label("Thanks", fb, "Thanks! What should we make better?", 46, k::anchor::Top, {0, 0}, {900, 80});
    engine::Image* field = k::Sliced("Field", fb, A::kItemFrame, k::anchor::Bottom, {0, 0}, {860, 140});
    field->raycastTarget = false;
    fb->SetActive(false);
    m->feedbackObj = fb;

    k::ButtonParts gray = k::TextButton("objSubmitGray", c, A::kBtnGrey, "SUBMIT", k::anchor::Bottom, {0, 60}, {460, 150});
    gray.button->interactable = false;
    m->objSubmitGray = gray.object;
    // Same place and size as the gray button, so activating one and deactivating the other looks
    // like a single button changing state.
    k::ButtonParts green = k::TextButton("objSubmitGreen", c, A::kBtnGreen, "SUBMIT", k::anchor::Bottom, {0, 60}, {460, 150});
    green.button->onClick.AddListener([ref] {
        if (ref) ref->HidePopup();
    });
    Pressable(green.object);
    green.object->SetActive(false);
    m->objSubmitGreen = green.object;

    return m;
}
}  // namespace

RateUs* BuildRateUs(Object* canvas) {
    engine::CanvasGroup* group = k::Panel("RateUs", canvas);
    Object* root = group->gameObject();
    auto* popup = root->AddComponent<RateUs>();
    popup->canvasGroup = group;
    popup->ratemanager = BuildSheet(root);
    return popup;
}

RatingPanel* BuildRatingPanel(Object* canvas) {
    engine::CanvasGroup* group = k::Panel("RatingPanel", canvas);
    // Starts invisible and lets touches through to whatever lies beneath, though the object itself
    // stays active.
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* panel = group->gameObject()->AddComponent<RatingPanel>();
    panel->canvasGroup = group;
    panel->rateManager = BuildSheet(group->gameObject());
    return panel;
}


}  // namespace content
