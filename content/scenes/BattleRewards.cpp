// Sections: layout, milestones, elements, special reward, track, box panel.
#include "content/scenes/BattleRewards.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/art/ArtNames.h"
#include "content/scenes/Home.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/battle/OpenBoxPanel.h"
#include "game/battle/RewardBattleElement.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/ParticleFx.h"
#include "game/data/BattleAsset.h"
#include "game/data/CatalogueLoader.h"
#include "game/rewards/BannerCoin.h"
#include "game/rewards/CoinFly.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- layout ------------------------------------------------------------------------
// The track stands between the top bar and the bottom MREC the battle's end
// leaves on screen (its top is near y 1264 of the 1920 canvas).

constexpr float kTrackTop = 300;      // from the screen top
// 300 + 850 puts the track's lower edge at y 1150, which leaves room for the hint line above the
// ad's top at about 1264.
constexpr float kTrackHeight = 850;
// Cards are 250 wide, so neighbours stand 40 apart.
constexpr float kColumn = 290;         // one milestone's width on the track
constexpr float kTrackPad = 120;       // before the first milestone
constexpr float kSpecialWidth = 520;
constexpr float kFrameRow = 70;        // milestone frames' centre, from the track top
constexpr Vec2 kCard{250, 330};
// A free card runs from 150 to 480 and an ad card from 500 to 830, so the rows are 20 apart and
// both fit the track's 850.
constexpr float kFreeRow = 150, kAdRow = 500;  // cards' top, from the track top

constexpr Vec2 kBoxCard{860, 940};  // the opened box's card
constexpr float kTitleBand = 110;   // the card's header, where its title sits
constexpr float kBurstY = 20;       // the burst's centre, on the box

// The centre of a milestone's column, for levels counted from 0: level 0 is at 120 + 145 = 265,
// level 1 at 555. Frames, cards and the progress bar all take their place from this, so they stay
// lined up when the column width changes.
float ColumnX(int level) { return kTrackPad + kColumn * (static_cast<float>(level) + 0.5f); }


// ---- milestones --------------------------------------------------------------------

void Milestone(Object* content, RewardBattlePanel* panel, int level) {
    // Placed by its top left corner, so half of the 140 is taken off each way: level 0 spans x 195
    // to 335, with its centre on 265 and on the frame row.
    engine::Image* frame = k::Picture(fmt::format("imgFrameLevels[{}]", level), content, A::kRewardFrameSilver,
                                   k::anchor::TopLeft, {ColumnX(level) - 70, -kFrameRow + 70}, {140, 140});
    // Levels count from 0 in the code and from 1 on screen.
    engine::Text* number = k::Label("tmpLevel", frame->gameObject(), std::to_string(level + 1), 60, k::anchor::Fill,
                                    {0, 4}, {});
    // The two lists are filled side by side, and the caller goes through the levels in rising
    // order, so an index into either one is the level.
    panel->imgFrameLevels.push_back(frame);
    panel->tmpsLevel.push_back(number);
}

// ---- elements ------------------------------------------------------------------------

RewardBattleElement* Element(Object* content, const BattleRewardContent& r, engine::RectTransform* coinTarget) {
    // The row depends on whether the reward needs an ad, so one level can have a free card and an
    // ad card under the same milestone without overlap.
    const float top = r.isNeedAds ? kAdRow : kFreeRow;
    engine::Image* card = k::Sliced(fmt::format("RewardBattleElement[{}_{}]", r.level, r.isNeedAds ? 1 : 0), content,
                                    A::kCard, k::anchor::TopLeft, {ColumnX(r.level) - kCard.x / 2, -top}, kCard);
    card->color = r.isNeedAds ? Color::Hex(0xEDE4FF) : Color::Hex(0xFFF6E8);
    // Lets a drag that starts on the card fall through to the clear image of the viewport, so the
    // track still scrolls.
    card->raycastTarget = false;
    Object* c = card->gameObject();
    auto* e = c->AddComponent<RewardBattleElement>();
    e->level = r.level;
    e->isNeedAds = r.isNeedAds;
    e->typeReward = r.typeReward;
    e->rarity = r.rarity;
    e->id = r.id;
    e->coin = r.coin;
    // A coin amount above 0 decides the whole look: the coin stack, the amount as caption and the
    // flying coins further down. With 0 the card shows the box of its rarity and the reward's
    // name, in a smaller type since names run longer.
    e->sprBox = r.coin > 0 ? std::string(A::kCoinStack) : A::RewardBox(r.rarity);

    k::Picture("imgBox", c, e->sprBox, k::anchor::Top, {0, -22}, {130, 130});
    const std::string caption = r.coin > 0 ? std::to_string(r.coin) : OpenBoxPanel::RewardName(r.typeReward, r.rarity);
    engine::Text* label = k::Label("tmpReward", c, caption, r.coin > 0 ? 48 : 30, k::anchor::Top, {0, -154}, {230, 54});
    label->color = Color::Hex(0x2B2140);
    label->outlineWidth = 0;

    // The ad button has an empty label, as the badge put on it below takes the place of the word;
    // that is why the font size is set for the free one alone.
    k::ButtonParts claim = r.isNeedAds ? k::TextButton("btnClaim", c, A::kBtnPurple, "", k::anchor::Bottom, {0, 10},
                                                       {210, 120})
                                       : k::TextButton("btnClaim", c, A::kBtnGreen, "CLAIM", k::anchor::Bottom, {0, 10},
                                                       {210, 120});
    if (r.isNeedAds) k::Picture("Icon", claim.object, A::kBadgeAd, k::anchor::Centre, {0, 4}, {150, 80});
    else claim.label->fontSize = 44;
    e->btnClaim = claim.button;

    // Lock and tick stand at the foot of the card over the claim button. All three are built here
    // and handed to the element; at the start the lock shows and the tick is hidden.
    engine::Image* lock = k::Picture("objLock", c, A::kIconLock, k::anchor::Bottom, {0, 14}, {110, 110});
    e->objLock = lock->gameObject();
    engine::Image* tick = k::Picture("objTick", c, A::kIconTick, k::anchor::Bottom, {0, 18}, {104, 104});
    e->objTick = tick->gameObject();
    tick->gameObject()->SetActive(false);

    if (r.coin > 0) {
        // The coins that fly to the banner, waiting on the card's box.
        Object* flyObj = k::Node("coinfly", c, k::anchor::Top, {0, -100}, {0, 0});
        auto* fly = flyObj->AddComponent<CoinFly>();
        fly->targetPoint = coinTarget;
        // Two rows of three around the node: i % 3 - 1 gives -1, 0 or 1 for the column and i / 3,
        // a whole-number division, gives the row. Coin 4 sits at {0, 24}.
        for (int i = 0; i < 6; ++i) {
            engine::Image* coin = k::Picture(fmt::format("Coin[{}]", i), flyObj, A::kCoin, k::anchor::Centre,
                                          {float(i % 3 - 1) * 30, float(i / 3) * 24}, {80, 80});
            coin->maskable = false;  // flies over the track's edge to the banner
            coin->gameObject()->SetActive(false);
            fly->_lstCoin.push_back(k::RectOf(coin->gameObject()));
        }
        // Set for coin rewards alone; on other cards the field keeps its default.
        e->coinfly = fly;
    }
    return e;
}

// ---- special reward --------------------------------------------------------------------

// The four parts the special reward unlocks.
const struct {
    // Read by both Special and RewardTrackPictures, so a changed part reaches the card and the
    // list of pictures together. The card's loop counts to 4 by itself and must follow if the
    // number of entries changes.
    art::PartKind kind;
    int id;
} kSpecialParts[] = {{art::PartKind::Head, 26}, {art::PartKind::Eyes, 39}, {art::PartKind::Mouth, 25}, {art::PartKind::Body, 25}};

void Special(Object* content, RewardBattlePanel* panel, float x) {
    // As tall as both rows of cards together: from 150 down to 500 + 330 = 830, which is 680.
    engine::Image* card = k::Sliced("SpecialReward", content, A::kCard, k::anchor::TopLeft, {x, -kFreeRow},
                                    {kSpecialWidth - 60, kAdRow + kCard.y - kFreeRow});
    card->color = Color::Hex(0xFFE9A8);
    card->raycastTarget = false;
    Object* c = card->gameObject();
    engine::Text* title = k::Label("Title", c, "SUPER PRIZE", 54, k::anchor::Top, {0, -30}, {420, 80});
    title->color = Color::Hex(0xFF8A3D);
    const auto& parts = kSpecialParts;
    // A two by two grid, centred across: the column is i % 2 and the row i / 2, so part 3 sits at
    // x 180 - 90 = 90 and y -125 - 160 = -285.
    for (int i = 0; i < 4; ++i) {
        engine::Image* f = k::Picture(fmt::format("Part[{}]", i), c, A::kItemFrame, k::anchor::Top,
                                   {float(i % 2) * 180 - 90, -125 - float(i / 2) * 160}, {150, 150});
        engine::Image* icon = k::Picture("Icon", f->gameObject(), art::PartIconName(parts[i].kind, parts[i].id),
                                      k::anchor::Fill, {}, {});
        k::Stretch(icon->gameObject(), 14, 14, 14, 14);
    }
    k::ButtonParts claim = k::TextButton("btnClaimSpecial", c, A::kBtnOrange, "CLAIM", k::anchor::Bottom, {0, 30},
                                         {320, 140});
    claim.label->fontSize = 56;
    // Holds the glow around the claim button and has the button's place and size.
    Object* holder = k::Node("objbuttonSpecial1", c, k::anchor::Bottom, {0, 30}, {320, 140});
    k::Picture("Glow", holder, A::kGlow, k::anchor::Centre, {}, {360, 200})->color = Color{1, 0.9f, 0.5f, 0.6f};
    // It was added after the button and would be drawn over it; as the first child it lies behind
    // the rest of the card's contents.
    holder->transform().SetAsFirstSibling();
    engine::Image* lock = k::Picture("objLockSpecial", c, A::kIconLock, k::anchor::Bottom, {0, 40}, {120, 120});
    // The number of wins is part of the text and not worked out from BattleAsset::kLevels, so the
    // two have to be kept in step by hand.
    engine::Text* hint = k::Label("objLockSpecial1", c, "WIN 16 BATTLES", 40, k::anchor::Bottom, {0, 170}, {420, 60});
    hint->color = Color::Hex(0x7A5CFF);
    hint->outlineWidth = 0;
    engine::Image* tick = k::Picture("objTichSpecial", c, A::kIconTick, k::anchor::Bottom, {0, 40}, {120, 120});
    tick->gameObject()->SetActive(false);
    panel->btnClaimSpecial = claim.button;
    panel->objbuttonSpecial1 = holder;
    panel->objLockSpecial = lock->gameObject();
    panel->objLockSpecial1 = hint->gameObject();
    panel->objTichSpecial = tick->gameObject();
}

}  // namespace

// ---- track ---------------------------------------------------------------------------------

std::vector<std::string> RewardTrackPictures() {
    // Builds the names with the same call as the card's icons, so the list names exactly the part
    // pictures that Special puts on screen.
    std::vector<std::string> out;
    for (const auto& p : kSpecialParts) out.push_back(art::PartIconName(p.kind, p.id));
    return out;
}

// Builds the panel hidden and hands its parts over for RewardBattlePanel to drive. The order
// counts: the coin banner comes before the cards, whose coins fly to it, and the bar comes before
// the milestone frames, which are drawn on top of it.
RewardBattlePanel* BuildRewardTrack(Object* canvas) {
    engine::CanvasGroup* g = k::Panel("RewardBattlePanel", canvas);
    Object* root = g->gameObject();
    auto* panel = root->AddComponent<RewardBattlePanel>();
    panel->canvasGroup = g;
    // The panel is there from the start of the battle, so besides being invisible it must let
    // touches through to what lies below.
    g->alpha = 0;
    g->blocksRaycasts = false;
    g->interactable = false;
    k::Backdrop("Background", root, A::Background(2));
    Object* body = k::Node("Content", root, k::anchor::Fill, {}, {});
    panel->contentTrans = k::RectOf(body);

    k::ButtonParts back = k::RoundButton("btnBack", body, A::kBtnBack, k::anchor::TopLeft,
                                         {k::kSafeMargin, -k::kSafeTop + 20});
    panel->btnBack = back.button;
    k::Label("Title", body, "BATTLE REWARDS", 64, k::anchor::Top, {0, -k::kSafeTop - 140}, {900, 100});
    // The coin pill, as on the home screen.
    const CoinBannerParts coins = BuildCoinBanner(body, k::anchor::TopRight, {-k::kSafeMargin, -k::kSafeTop + 20});
    panel->bannerCoin = coins.banner;

    // The track: a horizontal scroll view.
    const int levels = BattleAsset::kLevels;
    // Lead-in, one column per level and the special reward's space: with 16 levels, 120 + 4640 +
    // 520 = 5280.
    const float width = kTrackPad + kColumn * levels + kSpecialWidth;
    Object* view = k::Node("scrollRect", body, k::anchor::TopBand, {0, -kTrackTop}, {0, kTrackHeight});
    Object* viewport = k::Node("Viewport", view, k::anchor::Fill, {}, {});
    viewport->AddComponent<engine::RectMask2D>();
    // Fully clear, but still hit by touches: it catches drags that begin between the cards, where
    // nothing else would.
    auto* catcher = viewport->AddComponent<engine::Image>();
    catcher->color = {1, 1, 1, 0};
    Object* content = k::Node("Content", viewport, k::anchor::Left, {}, {width, kTrackHeight});
    // Anchored to the viewport's left edge and stretched over its height. The size is set again
    // after this because, between stretched anchors, the height counts as an addition to the
    // parent's: 0 means just as tall, while the 850 given above would double it.
    k::RectOf(content)->SetAnchors({0, 0}, {0, 1});
    k::RectOf(content)->SetSizeDelta({width, 0});
    // With the pivot on the left edge the width extends to the right, so the track starts out
    // showing its first milestones.
    k::RectOf(content)->SetPivot({0, 0.5f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->viewport = k::RectOf(viewport);
    scroll->content = k::RectOf(content);
    scroll->horizontal = true;
    scroll->vertical = false;
    panel->scrollRect = scroll;

    // The bar along the milestones, from the first to the last.
    // The bar's fractions for 1 and 15 wins reach the second and the last
    // milestone; it starts just before the first.
    const float perFraction = kColumn * static_cast<float>(levels - 2) /
                              (RewardBattlePanel::percentSliders.back() - RewardBattlePanel::percentSliders.front());
    // perFraction is the length that one whole unit of slider value covers. The front fraction
    // then ends the fill at ColumnX(1) and the back one at ColumnX(levels - 1). If there were 16
    // levels and the fractions ran from 0.05 to 0.75, that would be 4060 / 0.7 = 5800 a unit, with
    // the start at 555 - 290 = 265.
    const float barStart = ColumnX(1) - RewardBattlePanel::percentSliders.front() * perFraction;
    k::SliderParts bar = k::Slider("sliderProgress", content, k::anchor::TopLeft, {barStart, -kFrameRow + 60},
                                   {perFraction, 120}, 0);
    // The slider just shows progress: it takes no input, its graphic lets drags through to the
    // track, and its handle is hidden.
    bar.slider->interactable = false;
    bar.slider->targetGraphic->raycastTarget = false;
    bar.handle->gameObject()->SetActive(false);
    bar.back->SetSprite(A::kBattleBarFrame);
    // The bar is thousands of pixels long: a fill amount would stretch its
    // picture along all of it, so the fill is a 9-slice rectangle that grows
    // to the value and keeps its round ends at any length.
    bar.fill->SetSprite(A::kProgressFill);
    bar.fill->type = engine::Image::Type::Sliced;
    bar.fill->color = Color::White();
    // Clearing the image and giving the rectangle instead makes the slider resize the fill rather
    // than set a fill amount. UpdateVisuals comes after both, so the bar takes its new form at
    // once.
    bar.slider->fillImage = nullptr;
    bar.slider->fillRect = k::RectOf(bar.fill->gameObject());
    bar.slider->UpdateVisuals();
    panel->sliderProgress = bar.slider;
    for (int l = 0; l < levels; ++l) Milestone(content, panel, l);
    panel->sprFrameGolden = A::kRewardFrameGold;
    panel->sprFrameSilver = A::kRewardFrameSilver;

    // With no catalogue loaded, or one without battle data, the track still has its milestones and
    // special reward but no cards. The elements are listed in the catalogue's order, not by level.
    if (const CatalogueSet* cats = CatalogueLoader::Loaded(); cats && cats->battle)
        for (const BattleRewardContent& r : cats->battle->rewards)
            panel->rewardBattleElements.push_back(Element(content, r, k::RectOf(coins.coin->gameObject())));
    // The 30 centres the card in its space: it is 520 - 60 = 460 wide, with 30 left free on either
    // side.
    Special(content, panel, kTrackPad + kColumn * levels + 30);

    // The shortcut to the special reward, at the screen's right edge.
    // It stands over the milestones' row, where it hides no reward.
    k::ButtonParts small = k::IconButton("btnClaimSpecialSmall", body, A::kBtnOrange, A::kIconGift, k::anchor::TopRight,
                                         {-20, -kTrackTop + 5}, {130, 130});
    panel->btnClaimSpecialSmall = small.button;

    k::Label("Hint", body, "Win battles to open the next rewards!", 38, k::anchor::Top,
             {0, -kTrackTop - kTrackHeight - 10}, {900, 70});
    return panel;
}

// ---- box panel -------------------------------------------------------------------------------

OpenBoxPanel* BuildOpenBox(Object* canvas) {
    k::PopupParts p = k::Popup("OpenBoxPanel", canvas, kBoxCard, "YOU WON!");
    // Above the MREC the battle's end leaves at the bottom.
    k::RectOf(p.card->gameObject())->SetAnchoredPosition({0, 250});
    auto* panel = p.root->AddComponent<OpenBoxPanel>();
    panel->canvasGroup = p.group;
    panel->contentTrans = k::RectOf(p.card->gameObject());
    // Hidden and letting touches through, like the reward track, as it lies over the battle from
    // the start.
    p.group->alpha = 0;
    p.group->blocksRaycasts = false;
    p.group->interactable = false;
    Object* c = p.card->gameObject();

    Object* closed = k::Node("objUnOpen", c, k::anchor::Fill, {}, {});
    // The picture fills this holder, so moving or scaling the holder through rectTransformOfBox
    // takes the box along.
    Object* boxHolder = k::Node("rectTransformOfBox", closed, k::anchor::Centre, {0, 20}, {420, 420});
    engine::Image* box = k::Picture("imgBox", boxHolder, A::RewardBox(0), k::anchor::Fill, {}, {});
    k::Stretch(box->gameObject());
    k::ButtonParts open = k::TextButton("btnClaim", closed, A::kBtnGreen, "OPEN", k::anchor::Bottom, {0, 70},
                                        {440, 150});
    open.label->fontSize = 60;

    Object* opened = k::Node("objOpened", c, k::anchor::Fill, {}, {});
    k::Picture("Rays", opened, A::kRays, k::anchor::Centre, {0, 60}, {760, 760})->color = Color{1, 1, 1, 0.7f};
    engine::Image* icon = k::Picture("imgIcon", opened, A::kCoin, k::anchor::Centre, {0, 60}, {400, 400});
    // Rewards differ in shape, so the icon is fitted into the square and not stretched to it.
    icon->preserveAspect = true;
    engine::Image* rarity = k::Picture("sprIconRarity", opened, A::Star(1), k::anchor::Bottom, {0, 180}, {120, 120});
    engine::Text* name = k::Label("tmpName", opened, "", 56, k::anchor::Bottom, {0, 80}, {780, 90});
    name->color = Color::Hex(0xFFF1A8);
    opened->SetActive(false);

    // Added after both states, so the burst is drawn over either one, and kept inactive until it
    // is wanted.
    Object* fx = k::Node("_gbFx", c, k::anchor::Centre, {0, kBurstY}, {0, 0});
    auto* burst = fx->AddComponent<ParticleFx>();
    burst->count = 18;
    // Set before the radius, which takes off half of it so that a whole sparkle fits and not just
    // its centre: 470 - 110 - 20 - 42 - 10 = 288.
    burst->pieceSize = 84;
    // The farthest sparkle stops short of the title band, with a little air.
    burst->radius = kBoxCard.y / 2 - kTitleBand - kBurstY - burst->pieceSize / 2 - 10;
    fx->SetActive(false);

    panel->imgBox = box;
    panel->imgIcon = icon;
    panel->objUnOpen = closed;
    panel->objOpened = opened;
    panel->btnClaim = open.button;
    panel->_gbFx = fx;
    panel->tmpName = name;
    // Starts on Star(1), the same star as entry 0 of sprRarity. That list gets six entries, for 0
    // to 5, while the star number stops at 5, so entries 4 and 5 share Star(5).
    panel->sprIconRarity = rarity;
    // A star in the colour of the rarity word (the box wears the same colour).
    for (int r = 0; r <= 5; ++r) panel->sprRarity.push_back(A::Star(r + 1 > 5 ? 5 : r + 1));
    panel->rectTransformOfBox = k::RectOf(boxHolder);
    return panel;
}

}  // namespace content
