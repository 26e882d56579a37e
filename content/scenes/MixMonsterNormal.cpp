/*
 * Builds the monster-mixing scene in code. BuildMixMonsterNormal sets the mode and passes
 * BuildMixMonsterScene a function that makes the build screen; BuildMixMonsterScene prepares the
 * world, the game manager and the canvas, calls that function, then adds the result, wanted,
 * settings, rate and loading layers and hands them to the UI manager. The builders mostly create
 * objects, fill the public fields of game components and connect buttons, while the play logic
 * stays in those components. Order matters throughout: templates are registered before the manager
 * and screens are made, and siblings made later are drawn over earlier ones.
 */
#include "content/scenes/MixMonsterNormal.h"

#include "game/core/PyloButton.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"

// Sections: store, templates (picker item, cheer, effects), intro clips,
// build screen (top bar, progress, step panels, buttons, hint and
// notifications), result screen, scene.

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "content/art/ArtNames.h"
#include "content/scenes/DanceClips.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/HeldPictures.h"
#include "content/scenes/Home.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/NextStepPictures.h"
#include "content/scenes/RateSheet.h"
#include "content/scenes/UiKit.h"
#include "content/skeletons/Skeletons.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UISkeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/builder/EmoteControl.h"
#include "game/builder/GameManager.h"
#include "game/builder/ItemEmoji.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "game/builder/StepAcc.h"
#include "game/builder/StepBody.h"
#include "game/builder/StepDance.h"
#include "game/builder/StepEye.h"
#include "game/builder/StepHead.h"
#include "game/builder/StepMouth.h"
#include "game/core/BottomAdClearance.h"
#include "game/core/ParticleFx.h"
#include "game/core/ScreenLoading.h"
#include "game/core/SpineAnim.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "game/rewards/BannerCoin.h"
#include "game/rewards/PopupSetting.h"
#include "game/rewards/ResultFigure.h"
#include "game/rewards/ScreenComplete.h"
#include "game/rewards/ScreenWanted.h"
#include "game/services/RateUs.h"

namespace content {

using namespace engine;
namespace k = content::kit;

namespace {

// Puts the two drag corners on the head markers of the live monster each frame.
struct HeadCorners : engine::Component {
    Ref<Object> minCorner, maxCorner;
    Ref<Object> headMin, headMax;
    // The search by path runs while either marker reference is empty, so once both are found a
    // frame costs just two position copies.
    void LateUpdate() override {
        if (!headMin || !headMax) {
            auto& w = engine::World::Get();
            auto lo = w.FindObjectsByPath(kHeadMinMarker), hi = w.FindObjectsByPath(kHeadMaxMarker);
            // Each path must match exactly one object. With no monster, or with two in the world
            // at once, the corners keep their last position instead of jumping to an arbitrary
            // match.
            if (lo.size() != 1 || hi.size() != 1) return;
            headMin = lo[0];
            headMax = hi[0];
        }
        if (minCorner) minCorner->transform().SetPosition(headMin->transform().position());
        if (maxCorner) maxCorner->transform().SetPosition(headMax->transform().position());
    }
};

// The pop-in of the picker items and buttons: out-back with a soft overshoot.
float PopCurve(float t) {
    // At t = 0 the curve gives 0 and at t = 1 exactly 1, so a scale driven by it ends at its true
    // size. It passes 1 on the way and peaks near 1.07 at about t = 0.61. A larger s raises that
    // overshoot.
    const float s = 1.4f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// Room for two rows of picker items: 16 padding + 220 + 24 gap + 220 + 24 padding = 504. Change
// this together with the grid numbers in AddStepPanel.
constexpr float kPanelHeight = 520;
// The bottom banner ad (50 dp on the simulated phone) takes this band; the
// pickers stand above it so no item hides under the ad.
constexpr float kBannerBand = 140;
// How far the panels and everything placed against them moved up for it.
constexpr float kAboveBanner = kBannerBand + 12 - 36;


// ---- templates ---------------------------------------------------------------

Object* Child(const char* name, Object* parent) { return k::Node(name, parent, k::anchor::Fill, {}, {}); }

// A 9-slice picture covering its parent exactly.
Image* Cover(const char* name, Object* parent, const char* sprite) {
    Image* img = k::Sliced(name, parent, sprite, k::anchor::Fill, {}, {});
    k::Stretch(img->gameObject());
    return img;
}

// The effect object is left inactive, so building a screen shows no particles. The returned
// component is what the owner keeps in order to switch the object on later.
ParticleFx* AddFx(const char* name, Object* parent, std::string sprite, int count, float radius, Vec2 pos = {}) {
    Object* o = k::Node(name, parent, k::anchor::Centre, pos, {10, 10});
    auto* fx = o->AddComponent<ParticleFx>();
    fx->sprite = std::move(sprite);
    fx->count = count;
    fx->radius = radius;
    o->SetActive(false);
    return fx;
}

// What is drawn hangs under tfChild, while the root just carries the component and the size that
// the picker's grid lays out. The children are made from back to front: frame, empty background,
// selection frame, icon, lock, sparkle.
Object* BuildItemIcon(Object* parent) {
    Object* root = Object::Create("ItemIcon", parent);
    // The same 220 x 220 as the grid cell in AddStepPanel; the icon size and the badge offsets
    // below are chosen against it.
    k::RectOf(root)->SetSizeDelta({220, 220});
    auto* item = root->AddComponent<ItemIcon>();
    Object* child = Child("tfChild", root);
    item->tfChild = child;
    item->curve = PopCurve;
    Image* bg = Cover("normalBg", child, "ui/item_frame");
    // The frames give up raycasts so that taps are left to the two pictures with buttons, the icon
    // and the lock.
    bg->raycastTarget = false;
    item->normalBg = bg->gameObject();
    Image* empty = Cover("goBGEmpty", child, "ui/item_bg_empty");
    empty->raycastTarget = false;
    item->goBGEmpty = empty->gameObject();
    Image* sel = Cover("goSelect", child, "ui/item_frame_selected");
    sel->raycastTarget = false;
    sel->gameObject()->SetActive(false);
    item->goSelect = sel->gameObject();
    // At 176 in a 220 cell the icon keeps a margin of 22 on each side for the frame. The aspect is
    // kept so that parts of other shapes are not stretched to a square.
    Image* icon = k::Image("imgIcon", child, "ui/item_bg_empty", k::anchor::Centre, {}, {176, 176});
    k::KeepAspect(icon);
    auto* pick = icon->gameObject()->AddComponent<Pylo::Runtime::PyloButton>();
    pick->targetGraphic = icon;
    k::HousePress(pick);
    // Both handlers hold a Ref and test it instead of keeping the bare pointer, so a tap that
    // arrives after the item is gone does nothing.
    Ref<ItemIcon> self(item);
    pick->onClick.AddListener([self] { if (self) self->OnButtonSelectClick(); });
    item->imgIcon = icon;
    item->spriteDefaultEmpty = "ui/item_bg_empty";

    // The lock: a dim cover that takes the tap, the padlock and the way to unlock.
    Image* lock = Cover("goLock", child, "ui/item_bg_empty");
    lock->color = {0.1f, 0.08f, 0.2f, 0.55f};
    auto* unlock = lock->gameObject()->AddComponent<Pylo::Runtime::PyloButton>();
    unlock->targetGraphic = lock;
    k::HousePress(unlock);
    unlock->onClick.AddListener([self] { if (self) self->OnButtonLockClick(); });
    // Padlock and badges are children of this object, so hiding it removes the whole lock at once
    // and uncovers the icon's own button beneath.
    item->goLock = lock->gameObject();
    Image* pad = k::Image("Padlock", lock->gameObject(), "ui/icon_lock", k::anchor::Centre, {0, 18}, {96, 96});
    pad->raycastTarget = false;
    // goAds and goCoin stand on the same spot at the bottom centre, so showing both would overlap
    // them. The badges are made active here, and the item holds them to choose which one stays.
    Image* ads = k::Image("goAds", lock->gameObject(), "ui/badge_ad", k::anchor::Bottom, {0, 8}, {130, 70});
    ads->raycastTarget = false;
    item->goAds = ads->gameObject();
    Image* coin = k::Sliced("goCoin", lock->gameObject(), "ui/badge_coin", k::anchor::Bottom, {0, 8}, {180, 70});
    coin->raycastTarget = false;
    item->goCoin = coin->gameObject();
    // Stretched to the 180 wide badge less 60, the price is 120 wide, and the shift of 26 puts it
    // from 56 to 176. That leaves the left end of the badge free.
    Text* price = k::Label("tmpCoin", coin->gameObject(), "0", 40, k::anchor::Fill, {26, 0}, {-60, 0});
    item->tmpCoin = price;
    Image* battle = k::Image("goBattle", lock->gameObject(), "ui/badge_battle", k::anchor::BottomRight, {-8, 8},
                             {84, 84});
    battle->raycastTarget = false;
    item->goBattle = battle->gameObject();
    item->fxunlock = AddFx("fxunlock", child, "fx/sparkle", 10, 150);
    return root;
}

Object* BuildItemEmoji(Object* parent) {
    Object* root = k::Node("ItemEmoji", parent, k::anchor::Centre, {}, {420, 236});
    auto* e = root->AddComponent<ItemEmoji>();
    Image* img = k::Image("imgCongrats", root, "congrats/0", k::anchor::Fill, {}, {});
    k::Stretch(img->gameObject());
    img->raycastTarget = false;
    // The picture follows the root's size with its own proportions, so cheers of different shapes
    // can be swapped in without distortion.
    k::KeepAspect(img);
    e->imgCongrats = img;
    return root;
}

}  // namespace

void RegisterEffectTemplates() {
    static const char* kSprites[] = {"fx/sparkle", "ui/star_filled", "ui/coin"};
    for (int i = 0; i < 3; ++i) {
        std::string sprite = kSprites[i];
        // The factory runs long after this loop has ended, so it captures the sprite name and the
        // index by value.
        Prefabs::Register(fmt::format("fx/congrats/{}", i), [sprite, i](Object* parent) {
            Object* o = k::Node("Fx", parent, k::anchor::Centre, {}, {10, 10});
            auto* fx = o->AddComponent<ParticleFx>();
            fx->sprite = sprite;
            fx->count = 12;
            // Gives radii of 260, 300 and 340. The largest is the reach that tfFx in
            // BuildScreenInGame allows for by standing 380 in from the right edge, so a wider
            // burst needs that position moved as well.
            fx->radius = 260 + 40 * i;
            fx->duration = 0.8f;
            return o;
        });
    }
}

namespace {

// ---- intro clips -------------------------------------------------------------

Color Wheel(int i) {
    static const unsigned kWheel[] = {0xFF5C8A, 0xFF8A3D, 0xFFC83D, 0xB8E04A, 0x3DDC97, 0x2EC4D6,
                                      0x4A8CFF, 0x7A5CFF, 0xC45CFF, 0xFF6FD8};
    // In C++ the remainder of a negative number is negative, hence the second step: i = -3 gives
    // -3, then 7, a valid index. Plain large values wrap too, so 12 picks entry 2.
    return Color::Hex(kWheel[((i % 10) + 10) % 10]);
}

void DrawSpriteAt(Canvas& c, const char* name, Vec2 pos, float scale, float degrees, Color tint = Color::White()) {
    const Sprite* s = SpriteRegistry::Global().Find(name);
    // A sprite that is not registered is skipped, and the rest of the frame is still drawn.
    if (!s) return;
    c.DrawSprite(*s, Affine2D::PlaceSprite(*s, pos, {scale, scale}, degrees), tint);
}

// Rings of candy colours burst out of the middle, confetti rains, and a
// star spins up to fill the screen.
void DrawBurst(Canvas& c, float t) {
    // The picture depends on t and the canvas size alone and nothing is kept between calls, so
    // frames may be drawn at whatever times the player asks for.
    const float w = float(c.Width()), h = float(c.Height());
    c.Clear(Color::Hex(0x1E1B3A));
    DrawSpriteAt(c, "fx/rays", {w / 2, h / 2}, 0.5f + t * 0.3f, t * 90, Color{1, 1, 1, 0.6f});
    for (int r = 0; r < 5; ++r) {
        // A ring takes 1 / 1.6 = 0.625 s to grow from scale 0.3 to 2.7 and then starts over. The
        // five are a fifth of a cycle apart: at t = 0.5 ring 0 stands at 0.8 of its growth while
        // ring 1 has just restarted.
        const float grow = std::fmod(t * 1.6f + r * 0.2f, 1.0f);
        DrawSpriteAt(c, "ui/tap_ripple", {w / 2, h / 2}, 0.3f + grow * 2.4f, 0, Wheel(r * 2));
    }
    for (int i = 0; i < 40; ++i) {
        const float x = std::fmod(i * 53.0f, w);
        // Pieces fall at 180 to 340 px per second, depending on i % 5. Wrapping over h + 40 and
        // shifting by 20 makes a 16 px piece enter and leave outside the picture, so it does not
        // pop in at the edge.
        const float y = std::fmod(i * 97.0f + t * (180 + (i % 5) * 40), h + 40) - 20;
        c.FillRect({x, y, 10, 16}, Wheel(i));
    }
    // The star finishes one full turn at scale 1.6 after 1.2 s, then holds still for the remaining
    // 0.8 s of the two second clip.
    const float star = std::min(1.0f, t / 1.2f);
    DrawSpriteAt(c, "ui/star_filled", {w / 2, h / 2}, 0.2f + star * 1.4f, star * 360);
}

// A spiral of music notes around a glowing centre.
void DrawSpiral(Canvas& c, float t) {
    const float w = float(c.Width()), h = float(c.Height());
    c.Clear(Color::Hex(0x3A1E4A));
    DrawSpriteAt(c, "fx/glow", {w / 2, h / 2}, 1.0f + t * 0.8f, 0, Color{1, 0.8f, 0.3f, 0.9f});
    for (int i = 0; i < 18; ++i) {
        // Neighbouring notes are 0.6 rad and 9 px apart, which makes the spiral arm; t turns it by
        // 3 rad per second and widens it by 60 px per second. The radii run from 20 to 173 at the
        // start and from 140 to 293 at t = 2.
        const float a = i * 0.6f + t * 3.0f;
        const float r = 20 + i * 9.0f + t * 60;
        const std::string note = fmt::format("note/{}", i % 6);
        DrawSpriteAt(c, note.c_str(), {w / 2 + std::cos(a) * r, h / 2 + std::sin(a) * r}, 0.5f, a * 20);
    }
    for (int i = 0; i < 12; ++i) {
        // 0.523 is about a twelfth of a full circle, so the twelve sparkles spread evenly over an
        // ellipse of 110 by 200. The minus sign turns them against the notes.
        const float a = i * 0.523f - t * 2.0f;
        DrawSpriteAt(c, "fx/sparkle", {w / 2 + std::cos(a) * 110, h / 2 + std::sin(a) * 200}, 0.5f, 0, Wheel(i));
    }
}

// ---- build screen --------------------------------------------------------------

struct StepSpec {
    StepBase* step;
    const char* title;
};

// Makes one picker panel: a masked view with a scrolling grid inside, plus a card and title that
// stand outside the mask. The step component lives on the panel object itself, which is how
// BuildScreenInGame later reaches the panel's rectangle through the step.
StepBase* AddStepPanel(StepBase* (*make)(Object*), const char* name, const char* title, Object* parent,
                       Object* screenObj) {
    Object* o = k::Node(name, parent, k::anchor::BottomBand, {0, kBannerBand + 12}, {0, kPanelHeight});
    k::RectOf(o)->SetAnchors({0, 0}, {1, 0});
    // With the anchors spread over the parent's full width, -60 means 60 narrower than the parent,
    // not a width, so the panel follows the width of the canvas.
    k::RectOf(o)->SetSizeDelta({-60, kPanelHeight});
    auto* group = o->AddComponent<CanvasGroup>();
    // The step is added before its fields are filled. While make runs, screen, canvasGroup,
    // scrollRect and container are still unset, so a step must not depend on them at that moment.
    StepBase* s = make(o);
    s->nameStep = title;
    s->screen = screenObj;
    s->canvasGroup = group;
    o->AddComponent<RectMask2D>();
    // Card and title reach beyond the scrolling view, so the mask leaves them be.
    Image* card = k::Sliced("Card", o, "ui/card", k::anchor::Fill, {}, {});
    // Negative insets grow the card beyond the panel: 18 on three sides, and 118 on the title's
    // side, so that it also backs the title placed 110 above the view.
    k::Stretch(card->gameObject(), -18, -18, -118, -18);
    card->maskable = false;
    card->color = Color::Hex(0xF4EEFF);
    Text* label = k::Label("Title", o, title, 60, k::anchor::TopBand, {0, 110}, {-40, 100});
    label->maskable = false;
    label->color = Color::Hex(0x7A5CFF);
    label->outlineWidth = 0;
    Object* container = k::Node("container", o, k::anchor::TopBand, {}, {0, kPanelHeight});
    auto* grid = container->AddComponent<GridLayoutGroup>();
    grid->cellSize = {220, 220};
    grid->spacing = {24, 24};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns need 4 x 220 + 3 x 24 = 952. The panel is 60 narrower than the canvas, so the
    // canvas must be at least 1012 wide for a full row to fit in the mask.
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->padding = {0, 0, 16, 24};
    // The content's height follows its rows, and that is what gives the view something to scroll.
    // Twelve items make three rows, 16 + 660 + 48 + 24 = 748 high, which is 228 more than the
    // panel shows.
    grid->fitHeight = true;
    auto* scroll = o->AddComponent<ScrollRect>();
    scroll->content = k::RectOf(container);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* catcher = o->AddComponent<Image>();  // drags anywhere in the view scroll it
    // Zero alpha keeps the catcher unseen, yet it still receives the drags that start in the gaps
    // between items.
    catcher->color = {1, 1, 1, 0};
    s->scrollRect = scroll;
    s->container = container;
    return s;
}

// Gives the step types one common function signature, so that BuildScreenInGame can list them in a
// plain table.
template <class T>
StepBase* MakeStep(Object* o) { return o->AddComponent<T>(); }

Object* Notification(const char* name, Object* parent, const char* text, Vec2 pos) {
    Image* ribbon = k::Sliced(name, parent, "ui/ribbon", k::anchor::Centre, pos, {860, 150});
    ribbon->raycastTarget = false;
    Text* t = k::Label("Text", ribbon->gameObject(), text, 54, k::anchor::Fill, {0, 6}, {-200, 0});
    (void)t;
    // Flattened in height instead of switched off: the ribbon stays active but unseen, and raising
    // the y scale unfolds it.
    ribbon->transform().SetLocalScale({1, 0, 1});
    return ribbon->gameObject();
}

// The endless tween below owns the hand's scale, so other code should show or hide the hand
// through its active flag and not by scaling it.
Object* Hand(const char* name, Object* parent, const k::Anchor& a, Vec2 pos, float degrees) {
    Image* hand = k::Image(name, parent, "ui/hand", a, pos, {150, 184});
    hand->raycastTarget = false;
    hand->transform().SetLocalEulerAngles({0, 0, degrees});
    // A gentle tap motion so the hint reads as "press here".
    DOScale(hand->transform(), 0.86f, 0.45f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    hand->gameObject()->SetActive(false);
    return hand->gameObject();
}

}  // namespace

// Fills a ScreenInGame with its top bar, progress, six step panels, buttons, hints and emotes.
// look supplies what differs between modes; its titles are read for indexes 0 to 5, in step order.
ScreenInGame* BuildScreenInGame(Object* canvas, const BuildScreenLook& look) {
    CanvasGroup* group = k::Panel(look.name, canvas);
    Object* root = group->gameObject();
    // A mode may pass attach to put its own kind of ScreenInGame on the root. Without one the
    // plain component is added, and the rest of the function fills the same fields either way.
    ScreenInGame* screen = look.attach ? look.attach(root) : root->AddComponent<ScreenInGame>();
    screen->cvGroup = group;
    screen->curve = PopCurve;
    screen->tfItem = ItemIconTemplate();
    screen->itemEmoji = ItemEmojiTemplate();

    // Top bar: home and settings on the left, coins and replay on the right.
    k::ButtonParts home = k::RoundButton("btnHome", root, "ui/btn_home", k::anchor::TopLeft, {40, -70});
    Ref<ScreenInGame> self(screen);
    home.button->onClick.AddListener([self] { if (self) self->OnbuttonCombackSceneHome(); });
    k::ButtonParts setting = k::RoundButton("btnSetting", root, "ui/btn_settings", k::anchor::TopLeft, {200, -70});
    // Settings and replay get no handler here, unlike home, next and done: the screen is given the
    // buttons themselves.
    screen->btnSetting = setting.button;
    k::ButtonParts replay = k::RoundButton("btnReplay", root, "ui/btn_replay", k::anchor::TopRight, {-40, -70});
    screen->btnReplay = replay.button;
    Image* banner = k::Sliced("bannerCoin", root, "ui/coin_banner", k::anchor::TopRight, {-200, -90}, {300, 100});
    banner->raycastTarget = false;
    auto* coins = banner->gameObject()->AddComponent<BannerCoin>();
    coins->tmpCoin = k::Label("tmpCoin", banner->gameObject(), "0", 52, k::anchor::Fill, {48, 0}, {-120, 0});
    screen->bannerCoin = coins;

    // Progress: one marker per step with its name.
    Object* bar = k::Node("progress", root, k::anchor::Top, {0, -250}, {960, 150});
    auto* progress = bar->AddComponent<ProgressControl>();
    Image* line = k::Sliced("Line", bar, "ui/progress_back", k::anchor::Top, {0, -34}, {800, 24});
    line->raycastTarget = false;
    static const char* kSteps[] = {"Head", "Eyes", "Mouth", "Item", "Body", "Dance"};
    // Markers stand 160 apart from -400 to 400, so the first and last sit on the two ends of the
    // 800 wide line.
    for (int i = 0; i < 6; ++i) {
        Object* m = k::Node(fmt::format("ProgressContent[{}]", i), bar, k::anchor::Top, {-400.0f + 160 * i, 0},
                            {140, 150});
        auto* pc = m->AddComponent<ProgressContent>();
        // The loop index becomes the step value directly, so the enum, kSteps and the defs table
        // below must keep the same order. A new step has to go into all three, and the marker
        // spacing must then change too.
        pc->step = static_cast<::step>(i);
        Image* dot = k::Image("img", m, "ui/step_dot", k::anchor::Top, {0, 0}, {72, 72});
        dot->raycastTarget = false;
        pc->img = dot;
        Image* glow = k::Image("goPopup", m, "fx/glow", k::anchor::Top, {0, 30}, {130, 130});
        glow->raycastTarget = false;
        glow->color = Color{0.3f, 1, 0.5f, 0.8f};
        glow->gameObject()->SetActive(false);
        // The glow is made after the dot and would cover it, so it is moved to the front of the
        // child list to be drawn first.
        glow->transform().SetSiblingIndex(0);
        pc->goPopup = glow->gameObject();
        Image* tick = k::Image("goComplete", m, "ui/icon_tick", k::anchor::Top, {0, -4}, {64, 64});
        tick->raycastTarget = false;
        tick->gameObject()->SetActive(false);
        pc->goComplete = tick->gameObject();
        k::Label("Name", m, kSteps[i], 34, k::anchor::Bottom, {0, 0}, {160, 60});
        progress->progressContents.push_back(pc);
    }
    screen->progress = progress;

    // The six step panels, in play order.
    struct Def {
        StepBase* (*make)(Object*);
        const char* name;
    };
    const Def defs[] = {{MakeStep<StepHead>, "StepHead"}, {MakeStep<StepEye>, "StepEye"},
                        {MakeStep<StepMouth>, "StepMouth"}, {MakeStep<StepAcc>, "StepAcc"},
                        {MakeStep<StepBody>, "StepBody"},   {MakeStep<StepDance>, "StepDance"}};
    // One parent for the six panels lets the ad clearance below lift them together by moving a
    // single rectangle.
    Object* panels = k::Node("Steps", root, k::anchor::Fill, {}, {});
    // The panels share the same rectangle, so no more than one should be visible at a time. Each
    // has its own CanvasGroup for that.
    for (int i = 0; i < 6; ++i)
        screen->steps.push_back(AddStepPanel(defs[i].make, defs[i].name, look.titles[i], panels, root));

    // Next and done sit above the panel, on the right.
    // The screen pops these holders in and out; the button inside keeps its
    // own scale for its press.
    Object* nextHolder = k::Node("tfBtnNext", root, k::anchor::BottomRight, {-40, 700 + kAboveBanner}, {340, 150});
    k::ButtonParts next = k::TextButton("Button", nextHolder, "ui/btn_green", look.nextCaption, k::anchor::Centre, {},
                                        {340, 150});
    next.button->onClick.AddListener([self] { if (self) self->OnButtonNextClick(); });
    k::Image("Icon", next.object, "ui/icon_arrow_right", k::anchor::Right, {-20, 0}, {72, 72})->raycastTarget = false;
    // Inactive and at zero scale, so a pop-in starts from nothing. The holder stands at 700 + 116
    // = 816, while the card reaches 152 + 520 + 118 = 790, which keeps the button clear of the
    // picker.
    nextHolder->SetActive(false);
    nextHolder->transform().SetLocalScale({0, 0, 0});
    screen->tfBtnNext = nextHolder;
    // The same spot as the next button's holder, so the two are alternatives and must not be up
    // together.
    Object* doneHolder = k::Node("tfBtnDone", root, k::anchor::BottomRight, {-40, 700 + kAboveBanner}, {340, 150});
    k::ButtonParts done = k::TextButton("Button", doneHolder, "ui/btn_orange", "DONE!", k::anchor::Centre, {}, {340, 150});
    done.button->onClick.AddListener([self] { if (self) self->OnButtonDoneClick(); });
    doneHolder->SetActive(false);
    doneHolder->transform().SetLocalScale({0, 0, 0});
    screen->tfBtnDone = doneHolder;
    screen->fxNextDoneBtn = AddFx("fxNextDoneBtn", root, "fx/sparkle", 12, 200);
    // AddFx anchors to the centre, so the effect is placed again on the middle of the 340 x 150
    // holders: -40 - 170 = -210 across and 700 + 75 = 775 up.
    k::Place(screen->fxNextDoneBtn->gameObject(), k::anchor::BottomRight, {-210, 775 + kAboveBanner}, {10, 10});
    // The congratulation burst grows to 1.25 x its 420 px and throws sparks
    // up to 340 px out: its middle stands far enough in to keep it all on screen.
    Object* fx = k::Node("tfFx", root, k::anchor::BottomRight, {-380, 870 + kAboveBanner}, {10, 10});
    screen->tfFx = fx;

    // Hint, hands and notifications.
    Object* tut = k::Node("tfTutorial", root, k::anchor::Centre, {0, -170 + kAboveBanner}, {600, 200});
    Image* hintHand = k::Image("Hand", tut, "ui/hand", k::anchor::Centre, {140, -40}, {130, 160});
    hintHand->raycastTarget = false;
    // The tween takes a target position, not a distance, so the goal is worked out from the hand's
    // current x. The hand sweeps 180 to the left and back, showing a drag where the other hands
    // show a tap.
    DOLocalMoveX(hintHand->transform(), hintHand->transform().localPosition().x - 180, 0.9f)
        .SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    k::Label("Text", tut, "Drag it where you like!", 52, k::anchor::Top, {0, 40}, {760, 80});
    tut->SetActive(false);
    screen->tfTutorial = tut;
    screen->pointer = Hand("pointer", root, k::anchor::BottomLeft, {120, 300 + kAboveBanner}, 0);
    screen->pointer2 = Hand("pointer2", root, k::anchor::BottomRight, {-100, 560 + kAboveBanner}, 0);
    screen->tfNotification = Notification("tfNotification", root, "Not enough coins!", {0, 200 + kAboveBanner});
    screen->tfNotificationBattle = Notification("tfNotificationBattle", root, "Win battles to unlock!", {0, 200});

    // Whichever ad stands at the bottom, the pickers and what points at them stay above it.
    auto* clear = root->AddComponent<BottomAdClearance>();
    // Must equal the bottom offset that AddStepPanel gives the panels, 140 + 12 = 152. Change both
    // together.
    clear->restBottom = kBannerBand + 12;
    // A tall ad leaves the pickers one row high.
    clear->squeeze = kPanelHeight - 280;
    // The Steps node goes in as a whole, so its panels must not be listed here as well or they
    // would be moved twice. They are listed as squeezed instead: 520 - 240 leaves 280, enough for
    // one row of 16 + 220 + 24 = 260.
    for (Object* o : {panels, screen->pointer.Get(), screen->tfNotification.Get()}) clear->lifted.push_back(k::RectOf(o));
    for (auto& s : screen->steps) clear->squeezed.push_back(k::RectOf(s->gameObject()));
    // These were placed against the upper edge of the panels, not the lower one, so they are kept
    // apart from the lifted group, which does not take the squeeze into account.
    for (Object* o : {nextHolder, doneHolder, screen->fxNextDoneBtn->gameObject(), fx, tut, screen->pointer2.Get()})
        clear->onTop.push_back(k::RectOf(o));

    // Three emotes cheer at the sides of the monster.
    Object* emotes = k::Node("EmoteControl", root, k::anchor::Fill, {}, {});
    auto* ec = emotes->AddComponent<EmoteControl>();
    ec->listNames = Skeletons::EmoteNames();
    const Vec2 spots[] = {{-430, 380}, {430, 440}, {420, -60}};
    // Pointers to the three named fields let one loop fill them. The order matches spots, so
    // moving an entry in one array moves an emote to another place.
    Ref<Pylo::Runtime::SpineAnim>* slots[] = {&ec->emote1, &ec->emote2, &ec->emote3};
    for (int i = 0; i < 3; ++i) {
        Object* e = k::Node(fmt::format("emote{}", i + 1), emotes, k::anchor::Centre, spots[i], {120, 120});
        e->transform().SetLocalScale({0.8f, 0.8f, 1});
        auto* sg = AddUISkeleton(e, Skeletons::Emote());
        auto* anim = e->AddComponent<Pylo::Runtime::SpineAnim>();
        anim->skeletonUI = sg;
        *slots[i] = anim;
    }
    Ref<EmoteControl> ecRef(ec);
    // The first cheers wait until 0.2 s after the build. The call is linked to the control and
    // also tests a Ref, so leaving the scene within that time plays nothing. PlayEmote counts from
    // 1, like the field names.
    Tweens::DelayedCall(0.2f, [ecRef] {
        if (EmoteControl* c = ecRef.Get())
            for (int i = 1; i <= 3; ++i) c->PlayEmote(i);
    }).SetLink(ec);
    return screen;
}

namespace {

// ---- result screen --------------------------------------------------------------

ResultFigure* BuildFigure(Object* parent) {
    Object* root = k::Node("characterUI", parent, k::anchor::Centre, {0, 20}, {10, 10});
    auto* fig = root->AddComponent<ResultFigure>();
    Object* body = k::Node("Body", root, k::anchor::Centre, {}, {10, 10});
    fig->tfBody = body;
    body->transform().SetLocalScale({1, 1, 1});
    // Makes a body part with a placeholder picture, a token size and its object switched off, so
    // an unfilled figure shows nothing.
    auto part = [](const char* name, Object* p, Vec2 pos, Vec2 pivot) {
        Image* img = k::Image(name, p, "ui/item_bg_empty", k::anchor::Centre, pos, {10, 10});
        img->raycastTarget = false;
        // The pivot is the point of the picture that stays at pos when the part turns or changes
        // size. For a leg, {0.5, 0.9} is the middle of its width, a tenth of its height below the
        // top.
        k::RectOf(img->gameObject())->SetPivot(pivot);
        img->gameObject()->SetActive(false);
        return img;
    };
    // Neck at the origin, parts hung from their joints (pivots as the art draws them).
    fig->imgLegL = part("imgLegL", body, {-80, -400}, {0.5f, 0.9f});
    fig->imgLegR = part("imgLegR", body, {80, -400}, {0.5f, 0.9f});
    fig->imgArmL = part("imgArmL", body, {-160, -90}, {0.62f, 0.88f});
    fig->imgArmR = part("imgArmR", body, {160, -90}, {0.38f, 0.88f});
    // Made after the limbs and before the head, so the torso covers the joints of arms and legs
    // while the head covers the neck.
    fig->imgTorso = part("imgTorso", body, {0, 0}, {0.5f, 1.0f});
    Object* head = k::Node("tfHead", body, k::anchor::Centre, {0, 0}, {10, 10});
    fig->tfHead = head;
    fig->imgHead = part("imgHead", head, {0, 204}, {0.5f, 0.5f});
    // The face hangs under tfHead, so eye, mouth and accessory follow when the head moves or
    // turns.
    Object* face = k::Node("Face", head, k::anchor::Centre, {0, 150}, {10, 10});
    fig->imgEye = part("imgEye", face, {}, {0.5f, 0.5f});
    fig->imgMouth = part("imgMouth", face, {}, {0.5f, 0.5f});
    fig->imgAcc = part("imgAcc", face, {}, {0.5f, 0.5f});
    // The size is set on the root, which leaves the scale of tfBody at 1. The offsets above are in
    // unscaled units: a leg joint at -400 ends up 220 below the root.
    root->transform().SetLocalScale({0.55f, 0.55f, 1});
    return fig;
}

ScreenComplete* BuildScreenComplete(Object* canvas) {
    CanvasGroup* group = k::Panel("ScreenComplete", canvas);
    Object* root = group->gameObject();
    auto* screen = root->AddComponent<ScreenComplete>();
    screen->cvGroup = group;
    // The list index equals the number in the picture's name. The backdrops all start hidden and
    // cover the same area, so one has to be switched on before the screen has a background.
    for (int i = 0; i < 3; ++i) {
        Image* bg = k::Backdrop(fmt::format("bg/{}", i), root, fmt::format("bg/{}", i));
        bg->gameObject()->SetActive(false);
        screen->objBgs.push_back(bg->gameObject());
    }
    Image* rays = k::Image("barFx", root, "fx/rays", k::anchor::Centre, {0, 60}, {1100, 1100});
    rays->raycastTarget = false;
    rays->color = Color{1, 1, 1, 0.55f};
    // FastBeyond360 is needed because 0 and 360 degrees are the same orientation, and a
    // shortest-way turn would not move at all. Linear easing keeps the speed even where one 12 s
    // turn joins the next.
    DOLocalRotate(rays->transform(), {0, 0, 360}, 12, RotateMode::FastBeyond360).SetLoops(-1).SetEase(Ease::Linear);
    screen->barFx = rays->gameObject();
    screen->characterUI = BuildFigure(root);
    ParticleFx* money = AddFx("dolarFx", root, "ui/coin", 16, 620, {0, 200});
    money->loop = false;  // one burst of coins, then the stars and badge stand clear
    money->duration = 1.4f;
    money->pieceSize = 72;
    // A white tint leaves the coin picture in its own colours.
    money->colors = {Color::White()};
    screen->dolarFx = money;

    // Made after the backdrops, rays, figure and coins, so the title, stars and buttons are drawn
    // over them.
    Object* p = BuildResultPanel(screen, "NEW MONSTER!");
    for (int i = 0; i < 5; ++i) {
        const Vec2 pos{-260.0f + 130 * i, -420};
        Image* slot = k::Image(fmt::format("StarSlot[{}]", i), p, "ui/star_empty", k::anchor::Top, pos, {110, 110});
        slot->raycastTarget = false;
        // The empty slot stays visible underneath while the filled star starts hidden on top of
        // it. The picture is a child of objStarRarity, so scaling that holder scales the star with
        // it.
        Object* star = k::Node(fmt::format("objStarRarity[{}]", i), p, k::anchor::Top, pos, {110, 110});
        Image* s = k::Image("Star", star, "ui/star_filled", k::anchor::Fill, {}, {});
        k::Stretch(s->gameObject());
        s->raycastTarget = false;
        star->SetActive(false);
        screen->objStarRarity.push_back(star);
    }
    // Picture names count from 1 and the list from 0: rarity 3 is objRarity[2]. The five badges
    // lie on one spot, so no more than one should be active.
    for (int r = 1; r <= 5; ++r) {
        Image* badge = k::Image(fmt::format("objRarity[{}]", r - 1), p, fmt::format("ui/rarity_{}", r),
                                k::anchor::Top, {0, -560}, {400, 122});
        badge->raycastTarget = false;
        badge->gameObject()->SetActive(false);
        screen->objRarity.push_back(badge->gameObject());
    }
    Image* banner = k::Sliced("_banerCoin", p, "ui/coin_banner", k::anchor::TopRight, {-40, -70}, {300, 100});
    banner->raycastTarget = false;
    auto* coins = banner->gameObject()->AddComponent<BannerCoin>();
    coins->tmpCoin = k::Label("tmpCoin", banner->gameObject(), "0", 52, k::anchor::Fill, {48, 0}, {-120, 0});
    screen->_banerCoin = coins;
    k::ButtonParts home = k::RoundButton("goHome", p, "ui/btn_home", k::anchor::TopLeft, {40, -70});
    screen->goHome = home.button;
    // This button is the step-by-step build: another one here, a switch to it
    // after a random build, beside RANDOM MIX.
    k::ButtonParts again = k::TextButton("btnMixMonster", p, "ui/btn_green",
                                         UserData::IsMixRandomMode ? "DIY MIX" : "ONCE MORE", k::anchor::Bottom,
                                         {-250, 300}, {460, 160});
    screen->btnMixMonster = again.button;
    k::ButtonParts random = k::TextButton("btnMixMonsterRandom", p, "ui/btn_purple", "RANDOM MIX",
                                          k::anchor::Bottom, {250, 300}, {460, 160});
    screen->btnMixMonsterRandom = random.button;
    k::ButtonParts beat = k::TextButton("btnMixBeat", p, "ui/btn_orange", "MIX THE BEAT", k::anchor::Bottom,
                                        {0, 110}, {700, 170});
    screen->btnMixBeat = beat.button;
    screen->pointer = Hand("pointer", p, k::anchor::Bottom, {260, 40}, 20);
    auto* clear = p->AddComponent<BottomAdClearance>();
    clear->restBottom = 40;  // the hand's tip, the lowest of them
    for (Object* o : {beat.object, screen->pointer.Get(), again.object, random.object}) clear->lifted.push_back(k::RectOf(o));
    // Called last so that the intro is the final child and lies over everything else on this
    // screen.
    BuildResultIntro(screen);
    return screen;
}

ScreenWanted* BuildScreenWanted(Object* canvas) {
    CanvasGroup* group = k::Panel("ScreenWanted", canvas);
    auto* screen = group->gameObject()->AddComponent<ScreenWanted>();
    screen->cvGroup = group;
    Image* card = k::Sliced("Card", group->gameObject(), "ui/panel", k::anchor::Centre, {}, {760, 900});
    k::Label("Title", card->gameObject(), "WANTED", 72, k::anchor::TopBand, {0, -3}, {-80, 110});
    // The name starts empty and the sum below shows a placeholder until the screen writes real
    // values into both.
    screen->tmpName = k::Label("tmpName", card->gameObject(), "", 64, k::anchor::Centre, {0, 40}, {680, 100});
    screen->tmpMoney = k::Label("tmpMoney", card->gameObject(), "$ 00.000", 72, k::anchor::Centre, {0, -120},
                                {680, 110});
    screen->names = {"Bloopy Bob", "Captain Wobble", "Sir Squeaks", "Madame Fuzz", "Lil' Zap", "Grumbo"};
    return screen;
}

}  // namespace

// The factory is registered on the first request and later calls return the one found by name, so
// screens can ask freely without caring who was first.
Prefab ItemIconTemplate() {
    Prefab p = Prefabs::Find(kItemIconTemplate);
    if (!p) p = Prefabs::Register(kItemIconTemplate, BuildItemIcon);
    return p;
}

// Works like ItemIconTemplate: look up by name first, register if nothing is found.
Prefab ItemEmojiTemplate() {
    Prefab p = Prefabs::Find(kItemEmojiTemplate);
    if (!p) p = Prefabs::Register(kItemEmojiTemplate, BuildItemEmoji);
    return p;
}

// The clips are drawn by functions instead of played from a recording. Burst comes first in the
// list, which matters because BuildResultIntro takes the first entry as its starting clip; the
// timings inside DrawBurst assume its length of two seconds.
std::vector<engine::VideoClipPtr> IntroClips() {
    auto burst = std::make_shared<engine::VideoClip>();
    burst->name = "intro/burst";
    burst->length = 2.0f;
    burst->draw = DrawBurst;
    auto spiral = std::make_shared<engine::VideoClip>();
    spiral->name = "intro/spiral";
    spiral->length = 2.0f;
    spiral->draw = DrawSpiral;
    return {burst, spiral};
}

// The common start of a build scene. It must run before the manager and the screens are made,
// since they ask for templates and services that are set up here.
void StartBuildScene(float cameraSize, float backdropScale) {
    RegisterMonsterTemplates();
    DanceClips::Add();
    RegisterEffectTemplates();
    AddSceneStore();
    AddAudioManager(nullptr);
    k::WorldCamera("Main Camera", cameraSize, Color::Hex(0x24304F));
    // The sort order of -100 keeps the backdrop behind world sprites with higher orders, such as
    // those at 0.
    SpriteRenderer* bg = k::WorldSprite("Backdrop", nullptr, "bg/build", {0, 0}, -100);
    bg->transform().SetLocalScale({backdropScale, backdropScale, 1});
}

// Returns the panel object for the caller to fill. The panel has a CanvasGroup of its own, stored
// in panelResult, so the results can be faded or blocked apart from the screen around them.
Object* BuildResultPanel(ResultScreenBase* screen, const std::string& title) {
    CanvasGroup* panel = k::Panel("panelResult", screen->gameObject());
    screen->panelResult = panel;
    Object* p = panel->gameObject();
    Image* ribbon = k::Sliced("Ribbon", p, art::ui::kRibbon, k::anchor::Top, {0, -230}, {900, 170});
    ribbon->raycastTarget = false;
    k::Label("Title", ribbon->gameObject(), title, 76, k::anchor::Fill, {0, 8}, {-200, 0});
    return p;
}

void BuildResultIntro(ResultScreenBase* screen) {
    // The intro covers everything, also while the screen itself is still hidden.
    Object* video = k::Node("videoPlayerIntro", screen->gameObject(), k::anchor::Fill, {}, {});
    auto* vg = video->AddComponent<CanvasGroup>();
    // Without this the clip would take on the alpha of the screen's own group and vanish while
    // that is still hidden. Raycasts are off on both the group and the image, so the clip does not
    // swallow taps.
    vg->ignoreParentGroups = true;
    vg->blocksRaycasts = false;
    auto* raw = video->AddComponent<Image>();
    raw->raycastTarget = false;
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->targetImage = raw;
    screen->videoPlayerIntro = player;
    screen->videoIntros = IntroClips();
    // An empty list gives a null clip instead of reading past its end; with IntroClips the first
    // one is the burst.
    screen->introClip = screen->videoIntros.empty() ? nullptr : screen->videoIntros[0];
}

std::vector<std::string> MixMonsterScenePictures() {
    // The loading screen's splash is Home's too: held here, it is not made again behind the swap.
    std::vector<std::string> out{"bg/build", art::ui::kSplash};
    // Takes names such as "ui/hand" and those ending in "/icon". Backgrounds and effects such as
    // "fx/glow" match neither test, which is why "bg/build" is listed by hand above.
    for (std::string& name : engine::SpriteRegistry::Global().Names())
        if (name.ends_with("/icon") || name.starts_with("ui/")) out.push_back(std::move(name));
    return out;
}

void BuildMixMonsterNormal(Scene&) {
    // Must be set before the scene is built: BuildScreenComplete reads it once, while making its
    // button, to choose between "DIY MIX" and "ONCE MORE".
    UserData::IsMixRandomMode = false;
    // This function is not run here but from inside BuildMixMonsterScene, once the manager and the
    // canvas exist.
    BuildMixMonsterScene([](Object* canvas) {
        ScreenInGame* screen = BuildScreenInGame(canvas, BuildScreenLook{});
        if (screen) {
            screen->gameObject()->AddComponent<NextStepPictures>()->screen = screen;
            // One of the cheers pops up at every "next" (made there, 6 ms each).
            std::vector<std::string> cheers;
            // Within this loop k is the index and hides the namespace alias k, so kit helpers
            // cannot be called through it here.
            for (int k = 0; k < 5; ++k) cheers.push_back(art::ui::Congrats(k));
            HeldPictures::Add(screen->gameObject(), std::move(cheers));
        }
        return screen;
    });
}

// makeBuildScreen must return a screen, not null, made on the canvas it is given: the result is
// written to straight away and also goes to the UI manager.
void BuildMixMonsterScene(const std::function<ScreenInGame*(engine::Object* canvas)>& makeBuildScreen) {
    StartBuildScene(7, 0.74f);

    // The drag rectangle of the face parts: its corners ride on the monster's
    // head picture, whichever monster the game has made.
    Object* mn = Object::Create("tfMinPos");
    // Until HeadCorners finds a monster's markers, these two starting points give a drag rectangle
    // 3.2 wide and 3 high.
    mn->transform().SetPosition({-1.6f, 0.9f, 0});
    Object* mx = Object::Create("tfMaxPos");
    mx->transform().SetPosition({1.6f, 3.9f, 0});
    // One component on the first corner moves both corners, so the second needs none of its own.
    auto* onHead = mn->AddComponent<HeadCorners>();
    onHead->minCorner = mn;
    onHead->maxCorner = mx;

    Object* gmObj = Object::Create("GameManager");
    auto* gm = gmObj->AddComponent<GameManager>();
    gm->Tfcharacter = CharacterTemplate();
    gm->player = gmObj->AddComponent<Player>();
    gm->levelController = gmObj->AddComponent<LevelController>();
    // The monster's placements are local to the manager; this frame fits them
    // between the top bar and the picker of a portrait phone.
    gmObj->transform().SetPosition({0, -2.6f, 0});
    // Together with the position above, a local height y lands at -2.6 + 0.75 y in the world, so 4
    // becomes 0.4. Placements inside the manager must be given in its local units.
    gmObj->transform().SetLocalScale({0.75f, 0.75f, 1});

    UICanvas* canvas = k::RootCanvas("Canvas", 0);
    Object* c = canvas->gameObject();
    ScreenInGame* build = makeBuildScreen(c);
    // The corners exist before the screen does and are handed over here, so code that runs inside
    // makeBuildScreen cannot use them yet.
    build->tfMinPos = mn;
    build->tfMaxPos = mx;
    // Creation order is stacking order on the canvas: result and wanted lie over the build screen,
    // and the settings popup over those.
    ScreenComplete* result = BuildScreenComplete(c);
    ScreenWanted* wanted = BuildScreenWanted(c);
    PopupSetting* settings = BuildPopupSetting(c);
    // Last, so it covers every screen and popup while the next scene loads.
    RateUs* rate = BuildRateUs(c);
    ScreenLoading* loading = BuildScreenLoading(c);

    // Comes after everything it takes has been created. A further screen or popup has to be added
    // to the matching list here as well as built above, and created before the loading screen so
    // that it stays beneath it.
    AddUIManager({build, result, wanted, loading}, {settings, rate}, build);
}

}  // namespace content
