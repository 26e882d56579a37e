// The home scene: backdrop, title, the player's newest monster on show, the
// three entry buttons, settings, collection and daily reward buttons, the
// coin banner, and the panels and popups they open.
//
// Sections: store, showcase, entry buttons, daily reward panel, unlock
// panel, popups, loading screen, scene.
#include "content/scenes/Home.h"

#include "game/core/PyloButton.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"

#include <string>
#include <vector>

#include "content/art/ArtNames.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/MixMonsterNormal.h"
#include "content/scenes/NativeAdSlot.h"
#include "content/scenes/HeldPictures.h"
#include "content/scenes/PicturePrefetch.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/Find.h"
#include "game/core/ScreenLoading.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/core/BottomAdClearance.h"
#include "game/home/ButtonInHome.h"
#include "game/home/CharacterCard.h"
#include "game/home/HomeController_An.h"
#include "game/home/PopupCharacterInfo_An.h"
#include "game/rewards/BannerCoin.h"
#include "game/rewards/DailyRewardPanel.h"
#include "game/rewards/DayRewardElement.h"
#include "game/rewards/PopupSetting.h"
#include "game/rewards/UnlockModePanel.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;


namespace {

// ---- showcase ------------------------------------------------------------------

// Puts the player's newest monster on the home stage once the store is read.
struct HomeShowcase : engine::Component {
    // BuildHome() sets this after adding both components to the same stage object. Fill() tests it
    // and ends quietly when it is empty.
    engine::Ref<CharacterCard> card;
    void Start() override { StartCoroutine(Fill()); }
    engine::Routine Fill() {
        // The built-in monsters are added on the first frame the record exists.
        co_await engine::Wait::NextFrame();
        // The record is looked up once, after the one-frame wait. If there is still none, the
        // routine ends without a retry and the card is given no data.
        DataUser* u = FindUser();
        if (!u || !card) co_return;
        auto& all = u->GetCharacterSaveData();
        // The last saved entry counts as the newest, so this relies on monsters being appended to
        // the list. back() on an empty list is undefined, hence the test. The card receives a
        // plain pointer to data that the saved entry holds.
        if (!all.empty()) card->SetData(all.back().characterData.get());
    }
};

Pylo::Runtime::PyloButton* ButtonOf(const k::ButtonParts& p) { return p.button; }

// A big entry button: a coloured face, an icon on the left and a caption.
k::ButtonParts EntryButton(const std::string& name, Object* parent, const char* face, const char* icon,
                           const std::string& caption, Vec2 pos, Vec2 size, float font) {
    k::ButtonParts b = k::TextButton(name, parent, face, caption, k::anchor::Centre, pos, size);
    b.label->fontSize = font;
    if (icon) {
        // The icon is a square of 70% of the button's height. For the 210 high build button that
        // is 147, so the caption's left inset below becomes 24 + 147 + 12 = 183.
        const float side = size.y * 0.7f;
        engine::Image* ic = k::Image("Icon", b.object, icon, k::anchor::Left, {24, 0}, {side, side});
        // Left out of hit tests, so a press on the icon lands on the button face beneath it.
        ic->raycastTarget = false;
        k::KeepAspect(ic);
        // Kept in the parts because Lockable() later passes it on as imgIcon. A button made
        // without an icon skips this block and keeps the caption layout of TextButton.
        b.icon = ic;
        // The caption takes the face right of the icon, short of the right
        // edge, so a long one is fitted down instead of reaching the rim.
        k::Stretch(b.label->gameObject(), 24 + side + 12, 28, 8, 12);
    }
    return b;
}

// A side button: an icon on a coloured face, its caption hanging under it.
k::ButtonParts SideButton(const std::string& name, Object* parent, const char* face, const char* icon,
                          const k::Anchor& a, Vec2 pos, const std::string& caption, float captionWidth = 240) {
    // The face is 170 square. The caption below is 50 high and starts 44 under the face's bottom
    // edge, so it overlaps the face by 6 and hangs out by 44, which stacked side buttons must
    // leave room for.
    k::ButtonParts b = k::IconButton(name, parent, face, icon, a, pos, {170, 170});
    k::Label("Caption", b.object, caption, 30, k::anchor::Bottom, {0, -44}, {captionWidth, 50});
    return b;
}

// Attaches a ButtonInHome to the button's own object and points it at the pieces the builders
// returned. BuildHome() collects the results in buttonInHomes, so call it once per button, or the
// object gets a second component.
ButtonInHome* Lockable(const k::ButtonParts& b) {
    auto* bh = b.object->AddComponent<ButtonInHome>();
    bh->button = b.button;
    bh->imgFrame = b.image;
    bh->imgIcon = b.icon;
    return bh;
}

// ---- daily reward panel ----------------------------------------------------------

// The parts each day gives: the catalogue entries that are only handed out
// as rewards, spread so every day brings something new and day 7 the most.
struct DayGift {
    // Runs parallel to ids: kinds[i] and ids[i] together name one part. DayCell() loops over
    // kinds.size() and indexes ids with it, so the two lists must have the same length.
    std::vector<step> kinds;
    std::vector<int> ids;
};
// Row 0 is day 1 and row 6 is day 7. BuildDailyReward() reads indices 0 to 6 without a bounds
// check, so the table must keep at least seven rows. The number of parts in a row also sets the
// icon size in its cell.
std::vector<DayGift> DailyGifts() {
    return {
        {{step::eyes, step::mouth}, {10, 12}},
        {{step::acc, step::head}, {10, 18}},
        {{step::eyes, step::dance}, {20, 10}},
        {{step::body, step::mouth}, {12, 20}},
        {{step::acc, step::head, step::eyes}, {20, 21, 30}},
        {{step::body, step::dance}, {20, 15}},
        {{step::head, step::body, step::mouth, step::acc, step::eyes}, {24, 26, 26, 30, 40}},
    };
}

// The enum's numeric value indexes the name table, so the table must list the names in the order
// of `step` and grow with it. A value beyond the table would read past its end. With matching
// order, step::eyes and 10 give "eyes/10/icon".
std::string IconOf(step s, int id) {
    static const char* kinds[] = {"head", "eyes", "mouth", "acc", "body", "dance"};
    return std::string(kinds[static_cast<int>(s)]) + "/" + std::to_string(id) + "/icon";
}

// Builds one day's cell and wires its pieces into a DayRewardElement. Children are added from back
// to front: glow, frame, label, parts, sparkle, tick. Moving one changes what covers what.
DayRewardElement* DayCell(Object* parent, int day, const DayGift& gift, Vec2 pos, Vec2 size) {
    Object* cell = k::Node("DayRewardElement", parent, k::anchor::Centre, pos, size);
    auto* e = cell->AddComponent<DayRewardElement>();
    // A quarter larger than the cell, so it shows as a rim around the frame: a 270 by 290 cell
    // gets a glow of 337.5 by 362.5, about 34 beyond each side.
    engine::Image* glow = k::Image("shinyEff", cell, "fx/glow", k::anchor::Centre, {0, 0}, {size.x * 1.25f, size.y * 1.25f});
    glow->raycastTarget = false;
    glow->color = Color{1.0f, 0.85f, 0.3f, 0.9f};
    engine::Image* frame = k::Sliced("imgBgFrame", cell, day == 7 ? A::kItemFrameSelected : A::kItemFrame,
                                     k::anchor::Fill, {}, {});
    k::Stretch(frame->gameObject());  // a zero size would take the sprite's
    frame->raycastTarget = false;
    if (day == 7) frame->color = Color::Hex(0xFFE08A);
    engine::Text* label = k::Label("tmpDay", cell, "DAY " + std::to_string(day), 36, k::anchor::Top, {0, -14},
                                   {size.x, 50});
    label->color = Color::Hex(0xFFFFFF);
    // The parts, side by side.
    const size_t n = gift.kinds.size();
    // The icons share the width less 30, but never exceed the height less 96, which leaves room
    // for the day label. A 270 by 290 cell with two parts gives min(194, 120) = 120. The 858 by
    // 250 day 7 cell with five gives min(154, 165.6) = 154, so there the height decides.
    const float iconSize = std::min(size.y - 96, (size.x - 30) / float(n));
    for (size_t i = 0; i < n; ++i) {
        // Centres the row on the cell. Two icons of 120 sit at -60 and 60; five of 154 sit at
        // -308, -154, 0, 154 and 308.
        const float x = (float(i) - float(n - 1) * 0.5f) * iconSize;
        engine::Image* ic = k::Image("Reward", cell, IconOf(gift.kinds[i], gift.ids[i]), k::anchor::Centre,
                                     {x, -18}, {iconSize, iconSize});
        ic->raycastTarget = false;
        k::KeepAspect(ic);
    }
    // Inside the cell's corner: outside it would cross the panel's subtitle.
    engine::Image* sparkle = k::Image("shinyEffTweener", cell, "fx/sparkle", k::anchor::TopRight, {-14, -14}, {80, 80});
    sparkle->raycastTarget = false;
    // It turns about its own middle: about the corner it would swing out over the subtitle.
    k::RectOf(sparkle->gameObject())->SetPivot({0.5f, 0.5f});
    // Moving the pivot from the corner to the middle changes what the position refers to. Half of
    // the 80 wide picture is added to the old inset, 14 + 40 = 54, which keeps the sparkle where
    // it was placed.
    k::RectOf(sparkle->gameObject())->SetAnchoredPosition({-54, -54});
    // One full turn every 3 seconds, without end. FastBeyond360 is needed because the shortest way
    // from 0 to -360 degrees is no turn at all, and linear easing avoids a pause at each loop. The
    // lambdas hold a raw transform pointer, so SetLink() must stay: it ends the tween together
    // with the sparkle.
    engine::Tweens::Rotate([t = &sparkle->transform()] { return t->localEulerAngles(); },
                           [t = &sparkle->transform()](engine::Vec3 v) { t->SetLocalEulerAngles(v); },
                           engine::Vec3{0, 0, -360}, 3.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetLink(sparkle);
    engine::Image* tick = k::Image("objTick", cell, A::kIconTick, k::anchor::BottomRight, {-8, 8}, {84, 84});
    tick->raycastTarget = false;
    e->shinyEff = glow;
    e->shinyEffTweener = sparkle;
    e->imgBgFrame = frame;
    e->sprBgNormal = A::kItemFrame;
    e->sprBgToday = A::kItemFrameSelected;
    e->objTick = tick->gameObject();
    e->tmpDay = label;
    // Same order in both lists, so reward i is typeReward[i] with idReward[i], matching the icons
    // drawn above.
    e->typeReward = gift.kinds;
    e->idReward = gift.ids;
    return e;
}

// Assembles the whole panel, hands its parts to DailyRewardPanel and returns it switched off. To
// be seen it needs both its root made active and its group's alpha raised from 0.
DailyRewardPanel* BuildDailyReward(Object* canvas) {
    Object* root = k::Node("DailyRewardPanel", canvas, k::anchor::Fill, {}, {});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;  // fades in when shown
    auto* panel = root->AddComponent<DailyRewardPanel>();
    k::Veil("Veil", root);
    // Raised so the native ad under it stays clear of the bottom banner.
    engine::Image* card = k::Sliced("tranformContent", root, A::kPanel, k::anchor::Centre, {0, 60}, {960, 1340});
    // The content is parented to the card rather than the root, so whatever moves or scales
    // tranformContent carries it along, the ad slot included.
    Object* c = card->gameObject();
    engine::Image* ribbon = k::Sliced("Ribbon", c, A::kRibbon, k::anchor::Top, {0, 60}, {760, 150});
    ribbon->raycastTarget = false;
    k::Label("Title", ribbon->gameObject(), "DAILY REWARD", 64, k::anchor::Centre, {0, 6}, {700, 110});
    k::Label("Subtitle", c, "Come back every day for new parts!", 34, k::anchor::Top, {0, -150}, {860, 60});

    const std::vector<DayGift> gifts = DailyGifts();
    // The first six cells form two rows of three. Columns are 270 + 24 = 294 apart, giving x =
    // -294, 0 and 294; rows are 290 + 24 = 314 apart, giving y = 316 and 2.
    const Vec2 cellSize{270, 290};
    const float gap = 24, top = 316;
    for (int d = 0; d < 6; ++d) {
        const int col = d % 3, row = d / 3;
        const Vec2 pos{(float(col) - 1) * (cellSize.x + gap), top - float(row) * (cellSize.y + gap)};
        panel->elementList.push_back(DayCell(c, d + 1, gifts[size_t(d)], pos, cellSize));
    }
    // Day 7 fills a third row as wide as three cells and two gaps: 3 * 270 + 2 * 24 = 858. Its
    // middle is at 316 - 628 = -312 and its bottom at -437. The claim button's top is at -670 + 56
    // + 160 = -454, so only 17 remain between them. It is pushed last, so the list stays in day
    // order with day 7 at index 6.
    panel->elementList.push_back(DayCell(c, 7, gifts[6], {0, top - 2 * (cellSize.y + gap)}, {3 * cellSize.x + 2 * gap, 250}));

    // Below the day 7 cell, with a gap.
    k::ButtonParts claim = k::TextButton("btnClaim", c, A::kBtnGreen, "CLAIM", k::anchor::Bottom, {0, 56}, {480, 160});
    claim.label->fontSize = 60;
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    // The native ad hangs right under the card (its own), clear of the bottom banner.
    Object* native = k::Node("objNative", c, k::anchor::Bottom, {0, -192}, {900, 176});
    // The slot is 176 high with its bottom 192 below the card's edge, so its top sits 16 under the
    // card.
    BuildNativeAdSlot(native, group);
    native->SetActive(false);

    panel->btnClaim = claim.button;
    panel->imgClaim = claim.image;
    // Both looks of the claim button go to the panel along with its image, so the panel can swap
    // the sprite without knowing any art names.
    panel->sprClaim = A::kBtnGreen;
    panel->sprClaimLock = A::kBtnGrey;
    panel->btnClose = close.button;
    panel->tranformContent = card->gameObject()->GetComponent<engine::RectTransform>();
    panel->canvasGroup = group;
    panel->objNative = native;
    root->SetActive(false);
    return panel;
}

// ---- unlock panel -------------------------------------------------------------------

UnlockModePanel* BuildUnlockPanel(Object* canvas) {
    Object* root = k::Node("UnlockModePanel", canvas, k::anchor::Fill, {}, {});
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;  // fades in when shown
    auto* panel = root->AddComponent<UnlockModePanel>();
    engine::Image* veil = k::Veil("btnCloseFullScreen", root);
    // The veil is itself a button, passed on as btnCloseFullScreen, so the area around the card
    // can be pressed as well as the round close button.
    auto* veilBtn = veil->gameObject()->AddComponent<Pylo::Runtime::PyloButton>();
    engine::Image* card = k::Sliced("tranformContent", root, A::kPanel, k::anchor::Centre, {0, 60}, {900, 1180});
    Object* c = card->gameObject();
    engine::Image* rays = k::Image("Rays", c, "fx/rays", k::anchor::Top, {0, -60}, {620, 620});
    rays->raycastTarget = false;
    rays->color = Color{1, 1, 1, 0.5f};
    // A full turn in 12 seconds, 30 degrees a second, in the opposite direction to the daily
    // panel's sparkle. As there, the link to the image keeps the captured transform pointer from
    // outliving it.
    engine::Tweens::Rotate([t = &rays->transform()] { return t->localEulerAngles(); },
                           [t = &rays->transform()](engine::Vec3 v) { t->SetLocalEulerAngles(v); },
                           engine::Vec3{0, 0, 360}, 12.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetLink(rays);
    // No size is given, so the logo takes its sprite's own. Its height is therefore read back
    // below instead of being written as a number.
    engine::Image* logo = k::Image("imgLogo", c, A::kIconMix, k::anchor::Top, {0, -220});
    logo->raycastTarget = false;
    // The rays turn about the logo's middle, behind it.
    const float logoHeight = k::RectOf(logo->gameObject())->sizeDelta().y;
    // The order matters. Place() with the centre anchor gives the rays a middle pivot,
    // SetAnchors() then hangs them from the card's top edge, and only after that does the position
    // have its final meaning. A logo 200 high would put the rays' middle at -220 - 100 = -320.
    k::Place(rays->gameObject(), k::anchor::Centre, {}, {620, 620});
    k::RectOf(rays->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    k::RectOf(rays->gameObject())->SetAnchoredPosition({0, -220 - logoHeight * 0.5f});
    engine::Text* title = k::Label("tmpTitle", c, "MIX BEATS", 80, k::anchor::Top, {0, -440}, {800, 110});
    title->color = Color::Hex(0xFFC83D);
    engine::Text* desc = k::Label("tmpDescription", c, "", 46, k::anchor::Top, {0, -560}, {800, 80});
    // The bar is shifted left to make room for the count beside it. It spans -340 to 220 and the
    // 160 wide tmpProgress label spans 250 to 410, so they stay 30 apart.
    k::SliderParts bar = k::Slider("sliProgress", c, k::anchor::Top, {-60, -670}, {560, 64}, 0);
    // The bar only displays progress. Without this the player could drag it.
    bar.slider->interactable = false;
    bar.back->SetSprite(A::kProgressBack);
    bar.fill->SetSprite(A::kProgressFill);
    if (bar.handle) bar.handle->gameObject()->SetActive(false);
    engine::Text* progress = k::Label("tmpProgress", c, "", 54, k::anchor::Top, {330, -660}, {160, 80});
    k::ButtonParts build = EntryButton("btnMixBeat", c, A::kBtnGreen, A::kIconPlay, "BUILD ONE", {0, -300}, {640, 150}, 52);
    // EntryButton() placed this at the card's centre; its anchors now move to the bottom edge and
    // the position is set again, so the -300 above has no effect. The pivot stays in the middle,
    // so at 330 the button covers 255 to 405. The unlock button covers 70 to 220, which leaves a
    // gap of 35.
    build.object->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The two buttons one above the other with a gap; the AD badge inside the lower one's left end.
    build.object->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 330});
    k::ButtonParts unlock = k::TextButton("btnUnlock", c, A::kBtnOrange, "UNLOCK NOW", k::anchor::Bottom, {0, 70}, {640, 150});
    unlock.label->fontSize = 52;
    engine::Image* ad = k::Image("Ad", unlock.object, A::kBadgeAd, k::anchor::Left, {20, 0}, {130, 70});
    ad->raycastTarget = false;
    // Shifts the caption clear of the AD badge. On the 640 wide face, 160 narrower and 70 to the
    // right makes it span -170 to 310 from the middle, and the badge ends at -320 + 20 + 130 =
    // -170. Change the badge's width and both numbers must follow.
    k::RectOf(unlock.label->gameObject())->SetAnchoredPosition({70, 0});
    k::RectOf(unlock.label->gameObject())->SetSizeDelta({-160, 0});
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    Object* native = k::Node("objNative", c, k::anchor::Bottom, {0, -220}, {900, 200});
    BuildNativeAdSlot(native, group);
    native->SetActive(false);

    panel->btnMixBeat = build.button;
    panel->btnUnlock = unlock.button;
    panel->btnClose = close.button;
    panel->btnCloseFullScreen = veilBtn;
    panel->sliProgress = bar.slider;
    panel->imgLogo = logo;
    panel->sprLogoMixBeat = A::kIconMix;
    // The panel gets a second logo sprite to swap in. The rays were centred from the height of the
    // first one, so a sprite of another height does not move them.
    panel->sprLogoBattle = A::kBadgeBattle;
    panel->tmpTitle = title;
    panel->tmpDescription = desc;
    panel->tmpProgress = progress;
    panel->tranformContent = card->gameObject()->GetComponent<engine::RectTransform>();
    panel->canvasGroup = group;
    panel->objNative = native;
    root->SetActive(false);
    return panel;
}

// ---- popups -----------------------------------------------------------------------

struct Switch {
    // What SettingRow() returns: the button to press and the two pictures stacked on it. Both
    // pictures are left active, so the popup has to choose which one shows.
    Pylo::Runtime::PyloButton* button;
    Object* on;
    Object* off;
};
Switch SettingRow(Object* card, const std::string& name, const char* icon, const std::string& caption, float y,
                  const char* onSprite, const char* offSprite) {
    // Icon, caption and button share the same y, measured from the card's top to the top of each.
    // Their heights are 110, 100 and 150, so it is their upper edges that line up, not their
    // middles.
    engine::Image* ic = k::Image("Icon" + name, card, icon, k::anchor::Top, {-280, y}, {110, 110});
    ic->raycastTarget = false;
    k::KeepAspect(ic);
    engine::Text* t = k::Label("Label" + name, card, caption, 54, k::anchor::Top, {-40, y}, {360, 100});
    t->alignment = engine::TextAlign::Left;
    k::ButtonParts b = k::ButtonFace("btn" + name, card, onSprite, k::anchor::Top, {250, y}, {150, 150});
    Pylo::Runtime::PyloButton* btn = k::AddButton(b);
    // Made transparent rather than switched off: the on and off pictures take no presses, so this
    // face must remain the press target.
    b.image->color = Color{1, 1, 1, 0};  // the two pictures below are the face
    engine::Image* on = k::Image("icon" + name + "_On", b.object, onSprite, k::anchor::Fill, {}, {});
    engine::Image* off = k::Image("icon" + name + "_Off", b.object, offSprite, k::anchor::Fill, {}, {});
    k::Stretch(on->gameObject());
    k::Stretch(off->gameObject());
    on->raycastTarget = off->raycastTarget = false;
    return {btn, on->gameObject(), off->gameObject()};
}

}  // namespace

PopupSetting* BuildPopupSetting(Object* canvas) {
    k::PopupParts p = k::Popup("PopupSetting", canvas, {860, 1000}, "SETTINGS");
    // Above the MREC that takes the bottom of the screen while it is open.
    if (auto* r = p.card->gameObject()->GetComponent<engine::RectTransform>())
        r->SetAnchoredPosition(r->anchoredPosition() + Vec2{0, 300});
    auto* popup = p.root->AddComponent<PopupSetting>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    // Rows are 190 apart and their buttons 150 high, which leaves 40 between them. The last row
    // ends 770 below the top of the 1000 high card and the OK button starts at 780, so another row
    // needs a taller card.
    Switch sound = SettingRow(c, "Sound", A::kIconSound, "SOUND", -240, A::kBtnSoundOn, A::kBtnSoundOff);
    Switch music = SettingRow(c, "Music", A::kIconMusic, "MUSIC", -430, A::kBtnMusicOn, A::kBtnMusicOff);
    Switch vib = SettingRow(c, "Vibration", A::kIconVibration, "VIBRATE", -620, A::kBtnVibrationOn, A::kBtnVibrationOff);
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    k::ButtonParts ok = k::TextButton("btnClose_2", c, A::kBtnGreen, "OK", k::anchor::Bottom, {0, 70}, {420, 150});
    ok.label->fontSize = 60;
    // The scene names the switches after the popup's fields.
    sound.button->gameObject()->name = "btnSound";
    music.button->gameObject()->name = "btnMusic";
    // SettingRow() built this one as "btnVibration", so here the name really changes. The other
    // assignments repeat names the rows already have.
    vib.button->gameObject()->name = "btnVibrate";
    vib.on->name = "iconVibration_On";
    vib.off->name = "iconVibration_Off";
    popup->btnSound = sound.button;
    popup->btnMusic = music.button;
    popup->btnVibrate = vib.button;
    popup->iconSound_On = sound.on;
    popup->iconSound_Off = sound.off;
    popup->iconMusic_On = music.on;
    popup->iconMusic_Off = music.off;
    popup->iconVibration_On = vib.on;
    popup->iconVibration_Off = vib.off;
    popup->btnClose = close.button;
    popup->btnClose_2 = ok.button;
    return popup;
}

// Builds the popup with an empty scroll grid. The grid's content object and an item template go to
// the popup, and the cell size comes from ItemCollection_An itself, so the grid and the items
// cannot drift apart.
PopupCharacterInfo_An* BuildPopupCollection(Object* canvas) {
    k::PopupParts p = k::Popup("PopupCharacterInfo_An", canvas, {1000, 1500}, "MY MONSTERS");
    auto* popup = p.root->AddComponent<PopupCharacterInfo_An>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    k::ScrollGridParts grid = k::ScrollGrid("Scroll", c, k::anchor::Top, {0, -170}, {920, 1280},
                                            {ItemCollection_An::kWidth, ItemCollection_An::kHeight}, {10, 20}, 3);
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    // The listener captures a Ref instead of the raw pointer, so a press that arrives after the
    // popup is gone finds null and does nothing.
    engine::Ref<PopupCharacterInfo_An> ref = popup;
    close.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnButtonCloseClicked();
    });
    popup->tfContent = grid.content;
    popup->tfPanel = p.card->gameObject()->GetComponent<engine::RectTransform>();
    popup->itemCollection = ItemCollection_An::DefaultTemplate();
    return popup;
}

// The coin ends 104 from the pill's left edge and the right-aligned number starts at 340 - 24 -
// 210 = 106. A wider coin or number field would make them overlap.
CoinBannerParts BuildCoinBanner(Object* parent, const k::Anchor& a, Vec2 pos) {
    k::ButtonParts pill = k::ButtonFace("BannerCoin", parent, A::kCoinBanner, a, pos, {340, 110});
    engine::Image* coin = k::Picture("Coin", pill.object, A::kCoin, k::anchor::Left, {8, 0}, {96, 96});
    engine::Text* text = k::Label("tmpCoin", pill.object, "0", 52, k::anchor::Right, {-24, 0}, {210, 90});
    text->alignment = engine::TextAlign::Right;
    auto* banner = pill.object->AddComponent<BannerCoin>();
    banner->tmpCoin = text;
    return {banner, coin};
}

ScreenLoading* BuildScreenLoading(Object* canvas) {
    engine::CanvasGroup* g = k::Panel("ScreenLoading", canvas);
    Object* root = g->gameObject();
    auto* screen = root->AddComponent<ScreenLoading>();
    screen->cvGroup = g;
    // The splash picture carries the logo. It is made while the scene plays,
    // so the screen's first frame does not stop to make it.
    k::Backdrop("Background", root, A::kSplash);
    // Attached to the screen's own root, so the splash bitmap is held for as long as that object
    // lives, hidden or not.
    HeldPictures::Add(root, {A::kSplash});
    k::SliderParts bar = k::Slider("imgLoading", root, k::anchor::Bottom, {0, 330}, {760, 64}, 0);
    bar.back->SetSprite(A::kLoadingBack);
    bar.fill->SetSprite(A::kLoadingFill);
    bar.slider->interactable = false;
    if (bar.handle) bar.handle->gameObject()->SetActive(false);
    k::Label("Text", root, "LOADING...", 52, k::anchor::Bottom, {0, 400}, {760, 90});
    screen->imgLoading = bar.slider;
    // Shorter than the 3.0 the first scene's loader is given.
    screen->loadingDuration = 1.0f;
    return screen;
}

// ---- scene ----------------------------------------------------------------------------

std::vector<std::string> HomeScenePictures() {
    std::vector<std::string> out{A::kBgHome, "fx/rays", A::kLogo, "fx/glow", "fx/sparkle"};
    // Adds every registered picture under "ui/" after the fixed ones, so sprites must be
    // registered before this runs or they are left out. The names are moved rather than copied,
    // which relies on Names() returning a list of its own.
    for (std::string& name : engine::SpriteRegistry::Global().Names())
        if (name.starts_with("ui/")) out.push_back(std::move(name));
    return out;
}

// Puts the whole scene together in one call, from back to front, then hands the parts to
// HomeController_An. It assigns the controller's fields only near the end, because they need the
// buttons, panels and popups built before them.
void BuildHome(engine::Scene&) {
    AddSceneStore();
    // The build scene opens in one frame: its pictures are made while Home shows.
    PicturePrefetch::Add(MixMonsterScenePictures(), 1, {"MixMonsterNormal", "MixMonsterRandom", "MonsterBattle"});
    AddAudioManager(nullptr);
    Object* root = MenuCanvas(A::kBgHome);
    auto* home = root->AddComponent<HomeController_An>();

    // Title and the newest monster on its stage.
    engine::Image* logo = k::Image("Logo", root, A::kLogo, k::anchor::Top, {0, -150}, {600, 265});
    logo->raycastTarget = false;
    engine::Image* rays = k::Image("Rays", root, "fx/rays", k::anchor::Centre, {0, 190}, {900, 900});
    rays->raycastTarget = false;
    rays->color = Color{1, 1, 1, 0.45f};
    // A full turn in 20 seconds, 18 degrees a second. The rays share their centre, {0, 190}, with
    // the showcase stage created after them, so the monster stands in front of their middle.
    engine::Tweens::Rotate([t = &rays->transform()] { return t->localEulerAngles(); },
                           [t = &rays->transform()](engine::Vec3 v) { t->SetLocalEulerAngles(v); },
                           engine::Vec3{0, 0, 360}, 20.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetLink(rays);
    Object* stage = k::Node("Showcase", root, k::anchor::Centre, {0, 190}, {480, 640});
    // The showcase and the card it fills sit on the same object, so they live and die together.
    auto* show = stage->AddComponent<HomeShowcase>();
    show->card = stage->AddComponent<CharacterCard>();
    k::Breathe(stage);

    // Top bar: coins on the left, settings on the right.
    BannerCoin* banner = BuildCoinBanner(root, k::anchor::TopLeft, {k::kSafeMargin, -k::kSafeTop + 20}).banner;
    k::ButtonParts setting = k::RoundButton("btnSetting", root, A::kBtnSettings, k::anchor::TopRight,
                                            {-k::kSafeMargin, -k::kSafeTop + 20});

    // Side buttons: daily reward and collection.
    const float left = k::kSafeMargin, right = -k::kSafeMargin;
    // The margin is mirrored: positive from the left edge, negative from the right, so both
    // columns keep the same distance from the screen's sides.
    k::ButtonParts daily = SideButton("btnDailyReward", root, A::kBtnPurple, A::kIconGift, k::anchor::Right,
                                      {right, 120}, "DAILY", 200);
    engine::Image* dot = k::Picture("objNoti", daily.object, A::kDotNotify, k::anchor::TopRight, {10, 10}, {56, 56});
    k::ButtonParts collection = SideButton("btnCollection", root, A::kBtnBlue, A::kIconCollection, k::anchor::Left,
                                           {left, 120}, "MONSTERS");
    // Above them: the party map and the story.
    k::ButtonParts mapBtn = SideButton("btnMap", root, A::kBtnGreen, A::kIconMap, k::anchor::Left, {left, 340}, "PARTY");
    // The upper pair sits 220 above the lower one. A face takes 170 and its hanging caption 44,
    // which leaves 6 before the button below, so a smaller step would make them collide.
    k::ButtonParts story = SideButton("btnHotTrend", root, A::kBtnOrange, A::kIconTrend, k::anchor::Right,
                                      {right, 340}, "STORY");

    // Entry buttons.
    Object* group = k::Node("rectBtnStart", root, k::anchor::Bottom, {0, 200}, {1000, 700});
    // The positions are middles inside a 700 high group. This button covers y 95 to 305, the pair
    // below it -130 to 50 and the duel button -325 to -175, so the gaps are 45 each.
    k::ButtonParts normal = EntryButton("btnMixMonsterNormal", group, A::kBtnGreen, A::kIconPlay, "BUILD A MONSTER",
                                        {0, 200}, {860, 210}, 62);
    k::ButtonParts random = EntryButton("btnMixMonsterRandom", group, A::kBtnOrange, A::kIconDice, "RANDOM",
                                        {-225, -40}, {430, 180}, 46);
    k::ButtonParts beat = EntryButton("btnMixBeat", group, A::kBtnPurple, A::kIconMix, "MIX BEATS", {225, -40},
                                      {430, 180}, 46);
    // Two monsters side by side on one stage, under the two single builds.
    k::ButtonParts duel = EntryButton("btnMonsterBattle", group, A::kBtnBlue, A::kBadgeBattle, "DUEL", {0, -250},
                                      {640, 150}, 52);
    // The whole block stays above whichever ad the bottom shows.
    auto* clear = root->AddComponent<BottomAdClearance>();
    // The height of the lowest button's bottom edge above the screen's: the group starts at 200,
    // its middle is 350 higher, the duel button's middle is 250 below that, and half its height is
    // 75, giving 225. It must be recalculated when the group or the duel button moves or changes
    // size.
    clear->restBottom = 200 + 350 - 250 - 75;
    clear->lifted.push_back(k::RectOf(group));
    // The group starts hidden and is handed to the controller as rectBtnStart. The hand added
    // below is its child, so it cannot show before the group does.
    group->SetActive(false);

    // First-run hand on the build button.
    engine::Image* hand = k::Image("objTutorial", group, A::kHand, k::anchor::Centre, {440, 40}, {180, 220});
    hand->raycastTarget = false;
    auto* handRect = hand->gameObject()->GetComponent<engine::RectTransform>();
    // The hand drifts 30 left and 40 up in 0.6 seconds and returns the same way, because Yoyo
    // reverses every second loop. The link ends the tween with the hand.
    engine::DOAnchorPos(handRect, {410, 80}, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetLink(hand);
    hand->gameObject()->SetActive(false);

    // Built after the buttons so that, as later children of the root, they draw over them. The
    // loading screen comes last and so covers the panels and popups too.
    DailyRewardPanel* reward = BuildDailyReward(root);
    UnlockModePanel* unlock = BuildUnlockPanel(root);
    PopupSetting* settings = BuildPopupSetting(root);
    PopupCharacterInfo_An* coll = BuildPopupCollection(root);
    ScreenLoading* loading = BuildScreenLoading(root);

    engine::Ref<HomeController_An> homeRef = home;
    // The collection button is connected here by a listener, while the scene's other buttons are
    // passed to the controller as fields. The Ref guards against a controller that is already
    // gone.
    collection.button->onClick.AddListener([homeRef] {
        if (auto* h = homeRef.Get()) h->OnClickBtnCollection();
    });

    home->rectBtnStart = group->GetComponent<engine::RectTransform>();
    home->diymixAnim = normal.object;
    home->btnSetting = setting.button;
    home->btnMixBeat = beat.button;
    home->btnMixMonsterRandom = random.button;
    home->btnMixMonsterNormal = normal.button;
    home->btnMonsterBattle = duel.button;
    home->objTutorial = hand->gameObject();
    // The build, daily and settings buttons are not in this list and get no ButtonInHome. Braced
    // lists are evaluated left to right, so the entries are random 0, beat 1, duel 2, collection
    // 3, map 4 and story 5.
    home->buttonInHomes = {Lockable(random), Lockable(beat), Lockable(duel), Lockable(collection), Lockable(mapBtn), Lockable(story)};
    home->rewardPanel = reward;
    home->unlockModePanel = unlock;
    home->btnDailyReward = daily.button;
    home->objNoti = dot->gameObject();
    home->bannerCoin = banner;
    home->btnMap = mapBtn.button;
    home->btnHotTrend = story.button;

    // Only the loading screen and the two popups are registered here. The daily reward and unlock
    // panels are reached through the controller's fields instead.
    AddUIManager({loading}, {settings, coll});
    (void)ButtonOf;
}

}  // namespace content
