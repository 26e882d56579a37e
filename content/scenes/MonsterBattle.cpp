/*
 * Builds the two-monster battle scene: a stage of world sprites with two pads to tap, and a canvas
 * with the build screen, the result screen, settings, rating and loading. The build and result
 * screens start from the shared parts of the step-by-step scene and are then adapted here. The
 * game manager owns the monster being built; a small component follows that monster's head markers
 * each frame and moves two corner objects, which the build screen uses as its drag limits. The
 * parts are made first and wired together at the end, because the screen needs the pads and
 * corners.
 */
#include "content/scenes/MonsterBattle.h"

// Sections: drag corners, stage, build screen, result screen, scene.

#include <fmt/format.h>

#include "content/art/ArtNames.h"
#include "content/scenes/Home.h"
#include "content/scenes/MixMonsterNormal.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/RateSheet.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/battle/MonsterBattleGameManager.h"
#include "game/battle/ScreenComplete_MonsterBattleMode.h"
#include "game/battle/ScreenInGame_MonsterBattleMode.h"
#include "game/core/BottomAdClearance.h"
#include "game/core/ParticleFx.h"
#include "game/core/ScreenLoading.h"
#include "game/data/UserData.h"
#include "game/rewards/PopupSetting.h"
#include "game/services/RateUs.h"

namespace content {

using namespace engine;
namespace k = content::kit;
namespace A = content::art::ui;

namespace {

// Stage layout, world units. A slot's monster stands (feet) 1.5 below the
// slot's mark, and the zoomed camera looks 1.5 below its pad: the pad sits
// as high above the feet as the build camera's middle stands above the
// monster's feet in the step-by-step build.
constexpr float kSlotX = 2.7f;
// With 1.5 for kBelowSlot, the marks are at -3 + 1.5 = -1.5 and the pads at -3 + 2.825 + 1.5 =
// 1.325. A camera looking 1.5 below a pad is then at -0.175, which is 2.825 above the feet. Moving
// kFeetY shifts the marks and pads with it.
constexpr float kFeetY = -3.0f;
constexpr float kSlotY = kFeetY + MonsterBattleGameManager::kBelowSlot;
constexpr float kPadY = kFeetY + 2.825f + MonsterBattleGameManager::kBelowSlot;
// The manager's frame sizes the monsters as the step-by-step build does.
constexpr float kManagerScale = 0.75f;

// ---- drag corners ----------------------------------------------------------------

// Puts the two drag corners on the head markers of the monster being built.
struct SlotHeadCorners : Component {
    // The corners are set once by the scene, while the head markers belong to the current monster
    // and are looked up again when it changes. The variable named of remembers which monster they
    // were found on.
    Ref<Object> minCorner, maxCorner;
    Ref<Object> headMin, headMax;
    Ref<CharacterController> of;
    // Runs after the frame's updates, so the corners take the markers' positions once the monster
    // has been moved. With no manager or no current monster they stay where they were last.
    void LateUpdate() override {
        MonsterBattleGameManager* gm = MonsterBattleGameManager::Current();
        CharacterController* c = gm ? gm->currentCharacter.Get() : nullptr;
        if (!c) return;
        // Searching the whole tree each frame would be wasteful, so the markers are kept until the
        // monster changes or one of them is gone. If a marker is not found, the corners are left
        // alone and the search is repeated on the next frame.
        if (of.Get() != c || !headMin || !headMax) {
            of = c;
            headMin = Find(c->gameObject(), kHeadMinMarker);
            headMax = Find(c->gameObject(), kHeadMaxMarker);
            if (!headMin || !headMax) return;
        }
        if (minCorner) minCorner->transform().SetPosition(headMin->transform().position());
        if (maxCorner) maxCorner->transform().SetPosition(headMax->transform().position());
    }
    // Searches depth first, starting with root itself, and returns the first object with that name
    // or null. It looks through inactive objects as well.
    static Object* Find(Object* root, const char* name) {
        if (root->name == name) return root;
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (Object* o = Find(root->transform().GetChild(i)->gameObject(), name)) return o;
        return nullptr;
    }
};

// ---- stage ------------------------------------------------------------------------

// One slot: its light, the spot the monster stands on, and the pad to tap.
AddSlotBtn* BuildSlot(int slot, float x) {
    // The sprites have no parent, so their positions are world positions. The sorting orders stack
    // them from back to front: light -60, spot -50, pad -40, plus -39.
    SpriteRenderer* light = k::WorldSprite(fmt::format("Spotlight{}", slot), nullptr, A::kMixSpotlight,
                                           {x, kFeetY + 4.6f}, -60);
    light->transform().SetLocalScale({2.2f, 1.6f, 1});
    SpriteRenderer* spot = k::WorldSprite(fmt::format("Spot{}", slot), nullptr, A::kMixSpot, {x, kFeetY}, -50);
    spot->transform().SetLocalScale({2.2f, 2.2f, 1});

    SpriteRenderer* pad = k::WorldSprite(fmt::format("btnAddSlot{}", slot), nullptr, A::kMixSlotEmpty,
                                         {x, kPadY - 0.4f}, -40);
    pad->transform().SetLocalScale({2.0f, 2.0f, 1});
    auto* box = pad->gameObject()->AddComponent<BoxCollider2D>();
    // The size is in the pad's own units, and the pad is scaled by 2, so the tap area is 3 by 4.4
    // world units. Around x = -2.7 and 2.7 that covers -4.2 to -1.2 and 1.2 to 4.2, so the two
    // pads never overlap.
    box->size = {1.5f, 2.2f};
    SpriteRenderer* plus = k::WorldSprite("Plus", pad->gameObject(), A::kMixBtnPlus, {0, 0}, -39);
    plus->transform().SetLocalScale({0.8f, 0.8f, 1});
    // A slow swell on the plus asks for the tap.
    DOScale(plus->transform(), 0.92f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine).SetLink(plus);
    // Sits on the same object as the collider, so a tap on the box belongs to this pad.
    return pad->gameObject()->AddComponent<AddSlotBtn>();
}

// ---- build screen ----------------------------------------------------------------------

ScreenInGame_MonsterBattleMode* BuildBattleScreen(Object* canvas) {
    BuildScreenLook look;
    look.name = "ScreenInGame_MonsterBattleMode";
    look.attach = [](Object* root) -> ScreenInGame* { return root->AddComponent<ScreenInGame_MonsterBattleMode>(); };
    // The cast is unchecked and holds because attach above adds exactly this type. Change both
    // together.
    auto* screen = static_cast<ScreenInGame_MonsterBattleMode*>(BuildScreenInGame(canvas, look));
    Object* root = screen->gameObject();
    Object* home = nullptr;
    // The shared builder does not hand these two buttons back, so they are found by name among the
    // root's direct children. Renaming them there would leave btnHome unset here and the replay
    // button showing.
    for (int i = 0; i < root->transform().childCount(); ++i) {
        Object* o = root->transform().GetChild(i)->gameObject();
        if (o->name == "btnHome") home = o;
        // No replay here: a run is two monsters, left by home or finished by done.
        if (o->name == "btnReplay") o->SetActive(false);
    }
    // Cleared because its object is switched off above, so the screen does not hold on to a button
    // the player cannot see.
    screen->btnReplay = nullptr;
    if (home) screen->btnHome = home->GetComponent<Pylo::Runtime::PyloButton>();
    k::ButtonParts back = k::RoundButton("btnBack", root, A::kBtnBack, k::anchor::TopLeft, {40, -70});
    back.object->SetActive(false);
    screen->btnBack = back.button;
    Text* hint = k::Label("tfSlotHint", root, "Tap a stage to build a monster!", 60, k::anchor::Top, {0, -300},
                          {960, 110});
    screen->tfSlotHint = hint->gameObject();
    // The button is the first child of its holder. If the holder is missing or empty the field is
    // simply left as it was; the same goes for the done button below.
    if (Object* next = screen->tfBtnNext.Get())
        if (next->transform().childCount() > 0)
            screen->btnNext = next->transform().GetChild(0)->gameObject()->GetComponent<Pylo::Runtime::PyloButton>();
    if (Object* done = screen->tfBtnDone.Get())
        if (done->transform().childCount() > 0)
            screen->btnDone = done->transform().GetChild(0)->gameObject()->GetComponent<Pylo::Runtime::PyloButton>();
    return screen;
}

// ---- result screen ---------------------------------------------------------------------

Text* PriceTag(const char* name, Object* parent, float x) {
    // The pill is 440 wide and the text gets 320 of it, shifted 36 to the right. The sample text
    // has nine digits, so the label is sized for a long price from the start.
    Image* tag = k::Sliced(fmt::format("Tag{}", name), parent, A::kCoinBanner, k::anchor::Centre, {x, 230},
                           {440, 120});
    tag->raycastTarget = false;
    // Right of the coin the pill draws in its left end.
    return k::Label(name, tag->gameObject(), "$000,000,000", 50, k::anchor::Fill, {36, 0}, {-120, 0});
}

// Builds the screen from back to front: the coin burst, the result panel with its tags and
// buttons, and last the intro player that covers them.
ScreenComplete_MonsterBattleMode* BuildBattleResult(Object* canvas) {
    CanvasGroup* group = k::Panel("ScreenComplete_MonsterBattleMode", canvas);
    Object* root = group->gameObject();
    auto* screen = root->AddComponent<ScreenComplete_MonsterBattleMode>();
    screen->cvGroup = group;
    auto* money = k::Node("dolarFx", root, k::anchor::Centre, {0, 150}, {10, 10})->AddComponent<ParticleFx>();
    money->sprite = A::kCoin;
    money->count = 18;
    money->radius = 620;
    money->duration = 1.4f;
    money->pieceSize = 72;
    money->colors = {Color::White()};
    // Hidden until the screen needs it, so no coins fly while the monsters are still being built.
    money->gameObject()->SetActive(false);
    screen->dolarFx = money;

    Object* p = BuildResultPanel(screen, "PRICE CHECK!");
    // One world unit is a twentieth of the canvas height, as for a camera that shows 20 units from
    // top to bottom. With a height of 1920 that is 96 per unit, and 2.7 * 96 puts the tags about
    // 259 from the middle, less 10 towards it. Change the 20 if the overview camera's size
    // changes.
    const float tagX = kSlotX * (k::kScreenHeight / 20);  // the slots' x on the overview camera
    screen->moneySlot1Tmp = PriceTag("moneySlot1Tmp", p, -tagX + 10);
    screen->moneySlot2Tmp = PriceTag("moneySlot2Tmp", p, tagX - 10);
    Text* cheer = k::Label("congratText", p, "WHAT A PAIR!", 84, k::anchor::Top, {0, -420}, {900, 130});
    cheer->color = Color::Hex(0xFFC83D);
    // Scaled to nothing, so the text stays unseen although its object is active; it has to be
    // scaled up to show.
    cheer->transform().SetLocalScale({0, 0, 0});
    screen->congratText = cheer->gameObject();

    k::ButtonParts home = k::RoundButton("goHome", p, A::kBtnHome, k::anchor::TopLeft, {40, -70});
    screen->goHome = home.button;
    k::ButtonParts again = k::TextButton("goBtnOnceMore", p, A::kBtnGreen, "ONCE MORE", k::anchor::Bottom,
                                         {-250, 300}, {460, 160});
    screen->goBtnOnceMore = again.button;
    k::ButtonParts build = k::TextButton("goBtnMixMonster", p, A::kBtnPurple, "BUILD ONE", k::anchor::Bottom,
                                         {250, 300}, {460, 160});
    screen->goBtnMixMonster = build.button;
    k::ButtonParts beat = k::TextButton("goBtnMixBeat", p, A::kBtnOrange, "MIX THE BEAT", k::anchor::Bottom,
                                        {0, 110}, {700, 170});
    screen->goBtnMixBeat = beat.button;
    auto* clear = p->AddComponent<BottomAdClearance>();
    // The same 110 as the y of the lowest button, goBtnMixBeat. Keep the two equal when the
    // buttons are moved. The three buttons are lifted together, so the rows keep their distance.
    clear->restBottom = 110;
    for (Object* o : {beat.object, again.object, build.object}) clear->lifted.push_back(k::RectOf(o));
    BuildResultIntro(screen);
    return screen;
}

}  // namespace

// ---- scene ---------------------------------------------------------------------------------

void BuildMonsterBattle(Scene&) {
    // The flag is shared by the build scenes and the random one sets it to true, so it has to be
    // reset here before anything is built.
    UserData::IsMixRandomMode = false;  // the steps run as in the step-by-step build
    StartBuildScene(ScreenInGame_MonsterBattleMode::kOverviewSize, 1.3f);

    Object* mn = Object::Create("tfMinPos");
    Object* mx = Object::Create("tfMaxPos");
    // The component sits on the first corner and moves that object along with the other one.
    // Switching tfMinPos off would therefore stop both corners.
    auto* corners = mn->AddComponent<SlotHeadCorners>();
    corners->minCorner = mn;
    corners->maxCorner = mx;

    AddSlotBtn* pad1 = BuildSlot(1, -kSlotX);
    AddSlotBtn* pad2 = BuildSlot(2, kSlotX);

    Object* gmObj = Object::Create("MonsterBattleGameManager");
    // Objects placed under the manager take on this scale. The slot marks below are made as
    // separate objects, so their world positions are not affected by it.
    gmObj->transform().SetLocalScale({kManagerScale, kManagerScale, 1});
    auto* gm = gmObj->AddComponent<MonsterBattleGameManager>();
    gm->Tfcharacter = CharacterTemplate();
    for (int slot = 1; slot <= 2; ++slot) {
        Object* mark = Object::Create(fmt::format("slot{}", slot));
        // Slot 1 is on the left and slot 2 on the right, the same sides as the pads above.
        // Swapping one without the other would build a monster away from the pad that was tapped.
        mark->transform().SetPosition({slot == 1 ? -kSlotX : kSlotX, kSlotY, 0});
        (slot == 1 ? gm->slot1 : gm->slot2) = mark;
    }

    UICanvas* canvas = k::RootCanvas("Canvas", 0);
    Object* c = canvas->gameObject();
    ScreenInGame_MonsterBattleMode* build = BuildBattleScreen(c);
    // Wired after the screen is built, since the pads and corners live in the world and not on the
    // canvas.
    build->tfMinPos = mn;
    build->tfMaxPos = mx;
    build->btnAddSlot1 = pad1;
    build->btnAddSlot2 = pad2;
    ScreenComplete_MonsterBattleMode* result = BuildBattleResult(c);
    PopupSetting* settings = BuildPopupSetting(c);
    // Last, so they cover every screen while the next scene loads.
    RateUs* rate = BuildRateUs(c);
    ScreenLoading* loading = BuildScreenLoading(c);

    AddUIManager({build, result, loading}, {settings, rate}, build);
}

}  // namespace content
