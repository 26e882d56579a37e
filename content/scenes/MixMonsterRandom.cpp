#include "content/scenes/MixMonsterRandom.h"

#include <fmt/format.h>

#include "content/scenes/MixMonsterNormal.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/builder/ScreenInGameRandomMode.h"
#include "game/core/BottomAdClearance.h"
#include "game/core/PyloButton.h"
#include "game/data/UserData.h"

namespace content {

using namespace engine;
namespace k = content::kit;

namespace {

// Where the make button and the dice stand: in the band the hidden pickers
// leave free, above the bottom ad.
constexpr float kControlsY = 290;

Object* DragHint(const char* name, Object* parent, const char* text) {
    Object* hint = k::Node(name, parent, k::anchor::Centre, {0, -40}, {760, 200});
    Image* hand = k::Image("Hand", hint, "ui/hand", k::anchor::Centre, {140, -40}, {130, 160});
    hand->raycastTarget = false;
    DOLocalMoveX(hand->transform(), hand->transform().localPosition().x - 180, 0.9f)
        .SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    // Above the monster, so the hint never hides the part it points at.
    k::Label("Text", hint, text, 52, k::anchor::Top, {0, 370}, {760, 80});
    hint->SetActive(false);
    return hint;
}

ScreenInGame* BuildScreenInGameRandomMode(Object* canvas) {
    BuildScreenLook look;
    look.name = "ScreenInGameRandomMode";
    look.attach = [](Object* root) -> ScreenInGame* { return root->AddComponent<ScreenInGameRandomMode>(); };
    look.titles = {"MAKE HEAD", "MAKE EYES", "MAKE MOUTH", "MAKE ITEM", "MAKE BODY", "Pick a dance"};
    look.nextCaption = "MAKE";
    auto* screen = static_cast<ScreenInGameRandomMode*>(BuildScreenInGame(canvas, look));
    Object* root = screen->gameObject();
    screen->sprSymbolMystery = "ui/icon_dice";

    // The make button stands beside the dice; its label names the step.
    Object* make = screen->tfBtnNext.Get();
    k::Place(make, k::anchor::Bottom, {230, kControlsY}, {460, 150});
    screen->btnMakePart = make->GetComponentInChildren<Pylo::Runtime::PyloButton>(true);
    if (Object* b = screen->btnMakePart ? screen->btnMakePart->gameObject() : nullptr)
        k::Place(b, k::anchor::Centre, {}, {460, 150});
    screen->tmpButtonMake = make->GetComponentInChildren<Text>(true);
    // The longest step name must fit at this size; labels are fitted once, at build.
    if (Text* t = screen->tmpButtonMake.Get()) t->fontSize = 50;
    if (Object* icon = make->Find("Button/Icon")) icon->SetActive(false);

    // The dice: three faces in a card that spin through the step's icons.
    Image* card = k::Sliced("dice", root, "ui/card", k::anchor::Bottom, {-250, kControlsY}, {400, 180});
    card->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        Image* face = k::Image(fmt::format("facesDice[{}]", i), card->gameObject(), "ui/icon_dice", k::anchor::Centre,
                               {-120.0f + 120 * i, 0}, {110, 110});
        face->raycastTarget = false;
        k::KeepAspect(face);
        screen->facesDice.push_back(face);
    }
    screen->dice = card->gameObject();
    // The dice and the make button stand in the band the hidden pickers leave,
    // not on the pickers: they rise by the ad's whole reach, close button included.
    if (auto* clear = root->GetComponent<BottomAdClearance>()) {
        engine::RectTransform* makeRect = k::RectOf(make);
        std::erase_if(clear->onTop, [makeRect](const engine::Ref<engine::RectTransform>& r) { return r.Get() == makeRect; });
        clear->lifted.push_back(makeRect);
        clear->lifted.push_back(k::RectOf(card->gameObject()));
    }

    // Where the progress bar was (it hides for the dance), clear of the picker.
    Image* ribbon = k::Sliced("tfSelectMusic", root, "ui/ribbon", k::anchor::Bottom, {0, 1480}, {900, 130});
    ribbon->raycastTarget = false;
    k::Label("Text", ribbon->gameObject(), "Now pick the music!", 52, k::anchor::Fill, {0, 6}, {-200, 0});
    ribbon->gameObject()->SetActive(false);
    screen->tfSelectMusic = ribbon->gameObject();

    screen->tfTutorialEyes = DragHint("tfTutorialEyes", root, "Drag the eyes where you like!");
    screen->tfTutorialMouth = DragHint("tfTutorialMouth", root, "Drag the mouth where you like!");
    screen->tfTutorialAcc = DragHint("tfTutorialAcc", root, "Drag the item where you like!");

    // A first visit points at the make button.
    if (Object* p = screen->pointer.Get()) k::Place(p, k::anchor::Bottom, {330, kControlsY - 150}, {150, 184});
    return screen;
}

}  // namespace

void BuildMixMonsterRandom(Scene&) {
    UserData::IsMixRandomMode = true;
    BuildMixMonsterScene(BuildScreenInGameRandomMode);
}

}  // namespace content
