// Sections: layout, card templates, slots, stage, grid, mode panel,
// message panels, covers, scene.
#include "content/scenes/Mixbeat.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/art/ArtNames.h"
#include "content/scenes/DanceClips.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/HeadCardFigure.h"
#include "content/scenes/Home.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/RateSheet.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"
#include "content/scenes/NativeAdSlot.h"
#include "content/scenes/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/ads/AdsBreakPanel.h"
#include "game/ads/PopupNointernet.h"
#include "game/core/ScreenLoading.h"
#include "game/home/CharacterCard.h"
#include "game/mixbeat/CharacterHeadCard.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/GameMixBeatPanel.h"
#include "game/mixbeat/PanelMess7Monster.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/SoundSlotTheme.h"
#include "game/mixbeat/ThemeManager.h"
#include "game/mixbeat/UnlockBattlePanel.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- layout ------------------------------------------------------------------------
// Canvas units from the top of the screen unless said otherwise.

constexpr int kSlots = 7;
// The seven slots span 900 units, six gaps of 150. SlotX, FeetY, the width of rectSlot and the
// spotlights are derived from these values, so changing one moves the whole stage together.
constexpr float kSlotPitch = 150;       // between slot centres
constexpr float kFeetCentre = 700;      // the middle slot's feet
constexpr float kArcRise = 60;          // the outer slots stand this much further back
constexpr float kFigureScale = 0.22f;   // every monster at one scale
// The legs end this far above the figure's box bottom (figure units).
constexpr float kBelowFeet = 125;
constexpr float kButtonSize = 120;
constexpr float kTopBar = 150;          // centre line of the top bar
// The bottom banner ad takes this band; the grid stands above it.
constexpr float kBannerBand = 140;
// The height of the grid's panel. The scroll view inside it is 20 shorter, 10 at the top and 10 at
// the bottom.
constexpr float kGridHeight = 650;
constexpr Vec2 kCell{230, 250};
constexpr Vec2 kCellGap{14, 14};
constexpr Vec2 kDragSize{110, 110};
constexpr int kColumns = 4;
// Used twice, as the layout's top padding and in the height of the tutorial hand, so the hand
// stays on the first row when this changes.
constexpr float kGridPadTop = 20;

// Counts from the middle slot, so the row is centred on 0: slot 0 is at -450, slot 3 at 0 and slot
// 6 at 450.
float SlotX(int i) { return (static_cast<float>(i) - (kSlots - 1) * 0.5f) * kSlotPitch; }
// A parabola measured downwards from the top of the screen. t runs from -1 at the first slot to 1
// at the last, so the middle slot's feet are at 700 and the outer ones at 640, while slot 1 has t
// = -0.67 and lands near 673. Callers negate the result, because anchored y grows upwards.
float FeetY(int i) {
    const float t = SlotX(i) / (kSlotPitch * (kSlots - 1) * 0.5f);
    return kFeetCentre - kArcRise * t * t;
}
// Left edge of grid column c, from the grid view's left edge.
float CellCentreX(int c, float viewWidth) {
    // Four cells and three gaps take 4 * 230 + 3 * 14 = 962, and what is left of the view is split
    // between both sides. The half cell at the end makes the result the column's centre: in a view
    // 1020 wide, column 0 is at 29 + 115 = 144 and column 2 at 632.
    const float used = kColumns * kCell.x + (kColumns - 1) * kCellGap.x;
    return (viewWidth - used) * 0.5f + c * (kCell.x + kCellGap.x) + kCell.x * 0.5f;
}


// A round icon button at kButtonSize (its 140 px picture scaled down).
k::ButtonParts SmallRound(const std::string& name, Object* parent, std::string_view sprite, Vec2 pos) {
    k::ButtonParts b = k::ButtonFace(name, parent, sprite, k::anchor::Centre, pos, {kButtonSize, kButtonSize});
    k::AddButton(b);
    return b;
}

// ---- card templates ---------------------------------------------------------------------

Object* BuildCard(Object* parent) {
    // The root keeps the full cell size for the grid layout, while everything visible hangs under
    // rectDrag. The card can therefore be dragged without its cell moving or the other cards
    // closing up.
    Object* root = k::Node("SoundButtonUI", parent, k::anchor::Centre, {}, kCell);
    auto* card = root->AddComponent<SoundButtonUI>();
    // The part that moves and finds the drop spot is the card's middle, narrower
    // than a slot, so a card held over one spot never lands on its neighbour.
    Object* drag = k::Node("rectDrag", root, k::anchor::Centre, {}, kDragSize);
    // How far the cell reaches past the drag part on each side: (230 - 110) / 2 = 60 across and
    // (250 - 110) / 2 = 70 up and down. Children of the drag part use these as negative insets to
    // grow back to the full cell, so the card still looks 230 by 250 although its drag part is 110
    // by 110.
    const float padX = (kCell.x - kDragSize.x) * 0.5f, padY = (kCell.y - kDragSize.y) * 0.5f;
    engine::Image* frame = k::Sliced("Frame", drag, A::kItemFrame, k::anchor::Fill, {}, {});
    k::Stretch(frame->gameObject(), -padX, -padX, -padY, -padY);
    Object* pic = k::Node("visual", drag, k::anchor::Fill, {}, {});
    // Insets measured from the cell's edge: 14 on three sides and 30 on the last, less the
    // padding. That leaves a picture of 202 by 206 inside the 230 by 250 frame.
    k::Stretch(pic, 14 - padX, 14 - padX, 14 - padY, 30 - padY);
    card->visual = pic->AddComponent<CharacterCard>();
    // The padding moves the badge from the drag part's corner out to the cell's corner, and the 6
    // lets it stick out a little. With the pivot in its own top right corner it shrinks towards
    // that corner, from 64 to about 35 units.
    engine::Image* badge = k::Picture("imgRarity", drag, art::ui::Star(1), k::anchor::TopRight, {6 + padX, 6 + padY}, {64, 64});
    badge->transform().SetLocalScale({0.55f, 0.55f, 1});
    k::RectOf(badge->gameObject())->SetPivot({1, 1});
    // The grey cover is added after the picture and the badge, so it tints both. It takes no
    // touches, so showing it does not by itself block the card; it starts hidden.
    engine::Image* grey = k::Sliced("objDisable", drag, A::kItemFrame, k::anchor::Fill, {}, {});
    k::Stretch(grey->gameObject(), -padX, -padX, -padY, -padY);
    grey->color = Color{0.12f, 0.1f, 0.2f, 0.55f};
    grey->raycastTarget = false;
    grey->gameObject()->SetActive(false);
    card->rectDrag = k::RectOf(drag);
    card->imgRarity = badge;
    card->objDisable = grey->gameObject();
    // Stars are numbered from 1 but the list from 0, so the picture for rarity r is at index r -
    // 1.
    for (int r = 1; r <= 5; ++r) card->sprRarities.push_back(art::ui::Star(r));
    return root;
}

// A faint frame of the same size as a card, so it takes up one grid cell just as a card does. It
// has no component of its own and takes no touches.
Object* BuildEmptyCell(Object* parent) {
    Object* root = k::Node("EmptyCell", parent, k::anchor::Centre, {}, kCell);
    engine::Image* bg = k::Sliced("Frame", root, A::kItemFrame, k::anchor::Fill, {}, {});
    k::Stretch(bg->gameObject());
    bg->color = Color{1, 1, 1, 0.35f};
    bg->raycastTarget = false;
    return root;
}

// ---- slots ----------------------------------------------------------------------------------

SoundSlotTheme* BuildSlot(Object* stage, int i) {
    // The slot's origin is the monster's feet.
    Object* root = k::Node(fmt::format("SoundSlotTheme[{}]", i), stage, k::anchor::Top, {SlotX(i), -FeetY(i)}, {0, 0});
    auto* slot = root->AddComponent<SoundSlotTheme>();

    k::Picture("Spot", root, art::ui::kMixSpot, k::anchor::Centre, {0, -10}, {200, 80});
    // The area a card is dropped on: 140 wide, 10 less than the slot pitch, so neighbouring areas
    // never overlap. It is 360 high around a point 170 above the feet, which makes it reach from
    // 10 below the feet to 350 above them.
    Object* area = k::Node("rectSlot", root, k::anchor::Centre, {0, 170}, {kSlotPitch - 10, 360});
    slot->rectSlot = k::RectOf(area);

    // The free slot: a dashed outline with the plus button, resting 75 above the feet.
    Object* visual = k::Node("rectVisualDefault", root, k::anchor::Centre, {0, 75}, {150, 220});
    // The pivot is a fifth of the way up, 44 units above the bottom edge, so a scale or turn of
    // the outline works from near its foot and not from its middle.
    k::RectOf(visual)->SetPivot({0.5f, 0.2f});
    k::Picture("Outline", visual, art::ui::kMixSlotEmpty, k::anchor::Fill, {}, {});
    // Stretches the child added last, which is the outline. Keep the two lines together: a child
    // added between them would be stretched in its place.
    k::Stretch(visual->children().back().get());
    k::ButtonParts plus = SmallRound("btnPlus", visual, art::ui::kMixBtnPlus, {0, 10});
    slot->rectVisualDefault = k::RectOf(visual);
    slot->btnPlus = plus.button;

    // The monster, reused for every card put in.
    Object* soundObj = k::Node("SoundBase", root, k::anchor::Centre, {}, {0, 0});
    // The monster's root has no size and sits on the slot's origin, so moving or scaling it works
    // from the feet.
    auto* sound = soundObj->AddComponent<SoundBase>();
    sound->m_RectTransform = k::RectOf(soundObj);
    CharacterHeadCard* figure = BuildHeadCardFigure(soundObj, kFigureScale);
    // Lowers the figure by 125 * 0.22 = 27.5 units, the gap between the end of the legs and the
    // bottom of its box, so that the legs and not the box touch the slot's origin. Both factors
    // are needed, since the gap is given in unscaled figure units.
    k::RectOf(figure->gameObject())->SetAnchoredPosition({0, -kBelowFeet * kFigureScale});
    // SoundBase gets the figure and also its four animated parts directly. They are the same
    // objects, so whatever is set through one is seen through the other.
    sound->visualCharacter = figure;
    sound->spineAnimHead = figure->spineHead;
    sound->spineAnimMouth = figure->spineMouth;
    sound->spineAnimBody = figure->spineBody;
    sound->spineAnimHand = figure->spineHand;
    auto* src = soundObj->AddComponent<engine::AudioSource>();
    // The source does not repeat by itself, so a clip stops at its end until it is played again.
    src->SetLoop(false);
    // Seven clips peaking at -6 dBFS sum well under the limiter at this level.
    src->SetVolume(0.6f);
    sound->audioSource = src;
    // A slot starts empty: the monster is hidden and the plus outline is left showing.
    soundObj->SetActive(false);
    slot->soundBase = sound;

    // Mute, solo and delete, one under the other below the feet.
    Object* buttons = k::Node("objButtonParent", root, k::anchor::Centre, {}, {0, 0});
    // The buttons step down by their own size plus a gap of 8, which puts them 90, 218 and 346
    // below the feet. Under the middle slot the lowest one ends at 700 + 346 + 60 = 1106 from the
    // top of the screen, which matters when the grid or the feet are moved.
    k::ButtonParts mute = SmallRound("btnMute", buttons, art::ui::kMixBtnMute, {0, -90});
    k::ButtonParts solo = SmallRound("btnMuteOther", buttons, art::ui::kMixBtnSolo, {0, -90 - (kButtonSize + 8)});
    k::ButtonParts del = SmallRound("btnDelete", buttons, art::ui::kMixBtnDelete, {0, -90 - 2 * (kButtonSize + 8)});
    // One parent holds the three buttons, so a single SetActive shows or hides them together.
    buttons->SetActive(false);
    slot->objButtonParent = buttons;
    slot->btnMute = mute.button;
    slot->btnMuteOther = solo.button;
    slot->btnDelete = del.button;
    // The slot keeps the images beside the buttons so that it can swap their pictures. The buttons
    // were built with the same pictures as the two off sprites, so a new slot looks unmuted and
    // not solo.
    slot->imgMute = mute.image;
    slot->imgMuteOther = solo.image;
    slot->sprMuteOn = art::ui::kMixBtnMuted;
    slot->sprMuteOff = art::ui::kMixBtnMute;
    slot->sprMuteOtherOn = art::ui::kMixBtnSoloOn;
    slot->sprMuteOtherOff = art::ui::kMixBtnSolo;
    return slot;
}

// ---- stage ----------------------------------------------------------------------------------

void BuildStage(Object* themeObj, ThemeManager* theme) {
    // Added before the stage node, so the cones are drawn behind the monsters and their buttons.
    Object* lights = k::Node("Spotlights", themeObj, k::anchor::Fill, {}, {});
    for (int i = 0; i < kSlots; ++i) {
        // Each cone hangs from 240 down to 20 below its slot's feet, so its height follows the
        // arc: 480 over the middle slot and 420 over the outer ones.
        const float top = kTopBar + 90;
        const float h = FeetY(i) - top + 20;
        engine::Image* cone = k::Picture(fmt::format("Spotlight[{}]", i), lights, art::ui::kMixSpotlight, k::anchor::Top,
                                      {SlotX(i), -top}, {200, h});
        // The pivot goes to the top edge, so the given position is where the cone hangs from and
        // its height extends downwards.
        k::RectOf(cone->gameObject())->SetPivot({0.5f, 1});
        // The lights breathe slowly, each a little out of step.
        engine::DOFade(cone, 0.6f, 1.6f + 0.2f * static_cast<float>(i % 3))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(cone);
    }
    Object* stage = k::Node("Stage", themeObj, k::anchor::Fill, {}, {});
    // The slots are added from left to right, so an index in theme->slots is also the place on the
    // stage.
    for (int i = 0; i < kSlots; ++i) theme->slots.push_back(BuildSlot(stage, i));
}

// ---- grid -------------------------------------------------------------------------------------

void BuildGrid(Object* themeObj, ThemeManager* theme) {
    // The grid's rest place is anchored y -33 (the start animation brings it there).
    Object* grid = k::Node("_rectGrid", themeObj, k::anchor::Bottom, {0, -33}, {k::kScreenWidth, kGridHeight + 33});
    // The pivot is on the bottom edge, so the anchored y that the start animation moves is the
    // height of that edge.
    k::RectOf(grid)->SetPivot({0.5f, 0});
    // Raised by the same 33 the grid rests below the screen's edge, so the two cancel out and the
    // panel's bottom stands 140 above the edge, just clear of the banner. Change the 33 in all the
    // places it is used, or the cards slip under the ad.
    Object* panel = k::Node("Panel", grid, k::anchor::BottomBand, {0, kBannerBand + 33}, {-40, kGridHeight});
    engine::Image* card = k::Sliced("Card", panel, "ui/card", k::anchor::Fill, {}, {});
    k::Stretch(card->gameObject(), -18, -18, -18, -18);
    card->color = Color::Hex(0xF4EEFF);
    card->raycastTarget = false;
    // The panel is 40 narrower than the screen, and the view leaves 10 more on each side. The
    // hand's position below is worked out from this same width.
    const float viewWidth = k::kScreenWidth - 40 - 20;
    k::ScrollGridParts scroll = k::ScrollGrid("Scroll", panel, k::anchor::Top, {0, -10}, {viewWidth, kGridHeight - 20},
                                              kCell, kCellGap, kColumns);
    scroll.grid->childAlignment = engine::TextAnchor::UpperCenter;
    scroll.grid->padding = {0, 0, static_cast<int>(kGridPadTop), 20};
    theme->_rectGrid = k::RectOf(grid);
    // The scroll content is handed over as the parent for cards, so that they are laid out by its
    // grid and scroll with it.
    theme->_transSpawnButton = scroll.content->gameObject();

    // The hand of the first visit: its frame puts card 2 at x 489 (card 1 one cell left).
    const float card2 = CellCentreX(2, viewWidth) - viewWidth * 0.5f;
    // Card 2's centre is 122 right of the middle whatever the view's width, so the frame stands at
    // 122 - 489 = -367. Its y is the middle of the first row: 10 for the view's inset, 20 of
    // padding and 125 for half a cell.
    Object* handFrame = k::Node("TutorialFrame", panel, k::anchor::Top,
                                {card2 - 489, -10 - kGridPadTop - kCell.y * 0.5f}, {0, 0});
    // One cell and one gap, 244, left of card 2: 489 - 244 = 245 inside the frame, which is -122
    // from the panel's middle and so the centre of card 1.
    Object* tutorial = k::Node("_tutorial", handFrame, k::anchor::Centre, {489 - (kCell.x + kCellGap.x), 0}, {0, 0});
    engine::Image* hand = k::Picture("Hand", tutorial, A::kHand, k::anchor::Centre, {30, -40}, {150, 184});
    k::RectOf(hand->gameObject())->SetPivot({0.2f, 0.9f});
    // The hand drags up towards the stage, as the player should.
    engine::DOAnchorPos(k::RectOf(hand->gameObject()), {30, 140}, 0.9f)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(hand);
    tutorial->SetActive(false);
    // The theme holds the outer node, not the hand, so moving the tutorial does not disturb the
    // hand's own looping movement inside it.
    theme->_tutorial = k::RectOf(tutorial);
}

// ---- mode panel --------------------------------------------------------------------------------

GameMixBeatPanel* BuildModePanel(Object* canvas, ThemeManager* theme) {
    engine::CanvasGroup* g = k::Panel("GameMixBeatPanel", canvas);
    Object* root = g->gameObject();
    auto* panel = root->AddComponent<GameMixBeatPanel>();
    panel->canvasGroup = g;
    // The panel is built invisible and has to be faded in.
    g->alpha = 0;
    // The middle line of the top bar. Buttons placed by their top edge add 70, half of a 140 high
    // button, so an edge at -80 puts the middle at -150.
    const float y = -kTopBar;
    k::ButtonParts home = k::RoundButton("btnHome", root, A::kBtnHome, k::anchor::TopLeft, {k::kSafeMargin, y + 70});
    k::ButtonParts replay = k::RoundButton("btnReplay", root, A::kBtnReplay, k::anchor::TopLeft,
                                           {k::kSafeMargin + 160, y + 70});
    k::ButtonParts record = k::RoundButton("btnRecord", root, art::ui::kMixBtnRecord, k::anchor::TopLeft,
                                           {645, y + 70});
    // Starts empty and lies over the record button as its child. It must not take touches, or it
    // would catch the presses meant for the button.
    engine::Image* recRing = k::Filled("imgRecordProgress", record.object, art::ui::kMixRing, k::anchor::Centre, {0, 4},
                                       {170, 170}, 0, engine::FillMethod::Radial360);
    recRing->fillOrigin = 2;
    recRing->color = Color::Hex(0xFF3D5A);
    recRing->raycastTarget = false;
    panel->btnRecord = record.button;
    panel->imgRecordProgress = recRing;
    Object* ring = k::Node("LoopRing", root, k::anchor::Top, {0, y}, {180, 180});
    k::Picture("Back", ring, art::ui::kMixRingBack, k::anchor::Fill, {}, {});
    k::Stretch(ring->children().back().get());
    engine::Image* fill = k::Filled("imgFillReplay", ring, art::ui::kMixRing, k::anchor::Fill, {}, {}, 0,
                                    engine::FillMethod::Radial360);
    k::Stretch(fill->gameObject());
    fill->fillOrigin = 2;  // from the top, like a clock hand
    fill->raycastTarget = false;
    k::Picture("Icon", ring, A::kIconMusic, k::anchor::Centre, {}, {72, 72});
    panel->btnHome = home.button;
    panel->btnReplay = replay.button;
    panel->imgFillReplay = fill;

    // The battle button, greyed under its mask until every slot is filled.
    k::ButtonParts battle = k::TextButton("btnBattle", root, A::kBtnOrange, "BATTLE", k::anchor::TopRight,
                                          {-k::kSafeMargin, y + 70}, {245, 140});
    battle.label->fontSize = 46;
    // The mask covers the whole button but takes no touches, so a press on the greyed button still
    // reaches btnBattle and whoever handles it must check whether the battle is open.
    engine::Image* mask = k::Sliced("objMaskBattle", battle.object, A::kBtnGrey, k::anchor::Fill, {}, {});
    k::Stretch(mask->gameObject());
    mask->raycastTarget = false;
    // The lock inside the face's left end, the caption in the rest.
    k::Label("Text", mask->gameObject(), "BATTLE", 46, k::anchor::Centre, {38, 4}, {150, 100})->color =
        Color{0.9f, 0.9f, 0.95f, 1};
    k::Picture("Lock", mask->gameObject(), A::kIconLock, k::anchor::Left, {12, 0}, {64, 64});
    // The button and its mask go to the theme, not to this panel, because the theme is what holds
    // the slots that decide when the battle opens.
    theme->btnBattle = battle.button;
    theme->objMaskBattle = mask->gameObject();
    return panel;
}

// ---- message panels ---------------------------------------------------------------------------

template <class T>
T* MessagePanel(Object* canvas, const std::string& name, const std::string& title, const std::string& message,
                k::ButtonParts& ok) {
    // Builds the common part of a popup; T must have canvasGroup and contentTrans. The OK button
    // is handed back through ok, since each panel keeps it under a different field name.
    k::PopupParts p = k::Popup(name, canvas, {860, 760}, title);
    auto* panel = p.root->AddComponent<T>();
    panel->canvasGroup = p.group;
    panel->contentTrans = k::RectOf(p.card->gameObject());
    // The object stays active while hidden, and an alpha of 0 alone does not stop a canvas group
    // from catching touches. Without the next two settings the unseen popup would block the stage
    // and the grid under it.
    p.group->alpha = 0;
    p.group->blocksRaycasts = false;
    p.group->interactable = false;
    Object* c = p.card->gameObject();
    engine::Text* text = k::Label("Message", c, message, 52, k::anchor::Centre, {0, 40}, {740, 320});
    text->wrap = true;
    ok = k::TextButton("btnOK", c, A::kBtnGreen, "OK", k::anchor::Bottom, {0, 70}, {420, 150});
    ok.label->fontSize = 60;
    return panel;
}

void BuildMessagePanels(Object* canvas) {
    // Shared by both calls below. The second call overwrites it, so the first panel's button must
    // be renamed and stored before that.
    k::ButtonParts ok;
    auto* mess = MessagePanel<PanelMess7Monster>(canvas, "PanelMess7Monster", "SUPER STAR!",
                                                 "Fill all seven spots to open the DANCE BATTLE!", ok);
    ok.object->name = "_btnOk";
    mess->_btnOk = ok.button;

    auto* battle = MessagePanel<UnlockBattlePanel>(canvas, "UnlockBattlePanel", "DANCE BATTLE",
                                                   "Put a monster on every spot to start the battle!", ok);
    battle->btnOK = ok.button;
    k::ButtonParts close = k::RoundButton("btnClose", battle->contentTrans->gameObject(), A::kBtnClose,
                                          k::anchor::TopRight, {30, 30});
    battle->btnClose = close.button;
    // The ad slot hangs 220 below the card's bottom edge but is a child of the card, so it moves
    // and scales with it. It starts hidden.
    Object* native = k::Node("objNative", battle->contentTrans->gameObject(), k::anchor::Bottom, {0, -220}, {900, 200});
    BuildNativeAdSlot(native, battle->canvasGroup.Get());
    native->SetActive(false);
    battle->objNative = native;

    // The ad break: a countdown card; the loop plays on under it.
    engine::CanvasGroup* g = k::Panel("AdsBreakPanel", canvas);
    auto* brk = g->gameObject()->AddComponent<AdsBreakPanel>();
    brk->canvasGroup = g;
    g->alpha = 0;
    g->blocksRaycasts = false;
    g->interactable = false;
    k::Veil("Veil", g->gameObject());
    engine::Image* card = k::Sliced("Card", g->gameObject(), A::kPanel, k::anchor::Centre, {0, 100}, {760, 520});
    // The animated part is the card alone. The veil stays outside it, so it keeps covering the
    // screen whatever is done to the card.
    brk->contentTrans = k::RectOf(card->gameObject());
    k::Label("Title", card->gameObject(), "AD BREAK", 72, k::anchor::TopBand, {0, -3}, {-80, 110});
    k::Label("Message", card->gameObject(), "The beat goes on after a short ad", 40, k::anchor::Centre, {0, 40},
             {680, 80});
    engine::Text* count = k::Label("tmpCountdown", card->gameObject(), "3", 120, k::anchor::Bottom, {0, 50}, {300, 150});
    count->color = Color::Hex(0xFFC83D);
    brk->tmpCountdown = count;
}

// ---- covers -----------------------------------------------------------------------------------

void BuildNoConnection(Object* canvas) {
    // The component sits on a root that stays active, and only the popup under it is switched off.
    // If the root were hidden instead, the component would stop getting its updates along with it.
    Object* root = k::Node("PopupNointernet", canvas, k::anchor::Fill, {}, {});
    auto* popup = root->AddComponent<PopupNointernet>();
    k::PopupParts p = k::Popup("content", root, {860, 900}, "NO CONNECTION");
    p.title->fontSize = 60;
    Object* c = p.card->gameObject();
    k::Picture("Icon", c, A::kIconVibration, k::anchor::Top, {0, -170}, {160, 160});
    engine::Text* text = k::Label("Message", c, "Turn on Wi-Fi or mobile data to keep playing.", 48, k::anchor::Centre,
                                  {0, -20}, {740, 200});
    text->wrap = true;
    k::ButtonParts ok = k::TextButton("btnOk", c, A::kBtnGreen, "SETTINGS", k::anchor::Bottom, {0, 70}, {480, 150});
    ok.label->fontSize = 56;
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    popup->btnOk = ok.button;
    popup->btnClose = close.button;
    popup->content = p.root;
    p.root->SetActive(false);
}

}  // namespace

// ---- scene -------------------------------------------------------------------------------------

void BuildMixbeat(engine::Scene&) {
    RegisterMonsterTemplates();
    DanceClips::Add();
    AddSceneStore();
    AddAudioManager(nullptr);
    // Registering hands over the build function together with a name; the returned handles are
    // what the theme later makes its cards and filler cells from.
    engine::Prefab cardTemplate = engine::Prefabs::Register("SoundButtonUI", BuildCard);
    engine::Prefab emptyTemplate = engine::Prefabs::Register("EmptyCell", BuildEmptyCell);
    Object* root = MenuCanvas(art::ui::kBgMixbeat);

    // Children of the canvas are drawn in the order they are added, so the order of the calls
    // below is the order of the layers. The theme node comes first and lies at the bottom; the
    // grid goes inside it, so it stays under the mode panel although it is built later.
    Object* themeObj = k::Node("ThemeManager", root, k::anchor::Fill, {}, {});
    auto* theme = themeObj->AddComponent<ThemeManager>();
    theme->timeLoop = 4.812f;
    theme->soundButtonTemplate = cardTemplate;
    theme->emptyCellTemplate = emptyTemplate;
    BuildStage(themeObj, theme);
    BuildModePanel(root, theme);
    BuildGrid(themeObj, theme);
    BuildMessagePanels(root);
    BuildRatingPanel(root);
    ScreenLoading* loading = BuildScreenLoading(root);
    // Added last, so the connection popup shows above the loading screen too.
    BuildNoConnection(root);

    Object* managerObj = Object::Create("GameMixBeatManager");
    // The manager is an object of its own outside the canvas, and it reaches the stage, the grid
    // and the battle button through the theme.
    managerObj->AddComponent<GameMixBeatManager>()->theme = theme;

    AddUIManager({loading});
}

}  // namespace content
