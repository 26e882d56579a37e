// Sections: layout, world (ground, areas, signs), camera and input, card
// stack, map screen, popups, scene.
#include "content/scenes/Party.h"

#include <string>
#include <vector>

#include "content/art/ArtNames.h"
#include "content/scenes/DanceClips.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/Home.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/builder/BuildCharacter.h"
#include "game/core/ObsActiveUI.h"
#include "game/core/ScreenLoading.h"
#include "game/home/BuildCharacterManager.h"
#include "game/home/CameraController.h"
#include "game/home/CameraRig.h"
#include "game/home/CharacterCard.h"
#include "game/home/InputManager.h"
#include "game/home/ItemCollection.h"
#include "game/home/ItemLeaderboard.h"
#include "game/home/ItemMap.h"
#include "game/home/MapController.h"
#include "game/home/MapLabel.h"
#include "game/home/PopupCharacterInfo.h"
#include "game/home/PopupDeleteCharacter.h"
#include "game/home/PopupLeaderboard.h"
#include "game/home/PopupUnlockNewArea.h"
#include "game/home/ScreenMap.h"
#include "game/rewards/BannerCoin.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- layout ------------------------------------------------------------------------

constexpr int kGroundLayer = 8;
constexpr float kModelScale = 0.17f;  // monsters on the map, of their build size
// Where each area lies in the world (centre and size).
struct AreaRect {
    map dir;
    const char* name;
    Vec2 centre, size;
};
// The areas tile the ground around a middle one that has no entry and so gets no cover: x from -5
// to 5, y from -4 to 5. For example, top spans y 5 to 15 and bottom spans -12.8 to -4. Moving an
// edge here means moving its neighbours too, or a gap or a double veil shows.
const AreaRect kAreas[] = {
    {map::top, "top", {0, 10}, {10, 10}},
    {map::bottom, "bottom", {0, -8.4f}, {10, 8.8f}},
    {map::left, "left", {-10, 0.5f}, {10, 9}},
    {map::right, "right", {10, 0.5f}, {10, 9}},
    {map::topleft, "topleft", {-10, 10}, {10, 10}},
    {map::topRight, "topRight", {10, 10}, {10, 10}},
    {map::bottomLeft, "bottomLeft", {-10, -8.4f}, {10, 8.8f}},
    {map::bottomRight, "bottomRight", {10, -8.4f}, {10, 8.8f}},
};
// True for the four areas that share a side with the middle one; these get a sign with a price,
// while the corner areas get just the veil.
bool IsEdge(map m) { return m == map::top || m == map::bottom || m == map::left || m == map::right; }

constexpr float kBannerBand = 170;  // the bottom banner ad and a margin
constexpr Vec2 kStackCard{230, 300};


// ---- world ----------------------------------------------------------------------------

engine::SpriteRenderer* Sprite(const std::string& name, Object* parent, std::string_view sprite, Vec2 pos, int order,
                               float ppu = k::kWorldPixelsPerUnit) {
    engine::SpriteRenderer* r = k::WorldSprite(name, parent, sprite, pos, order);
    r->pixelsPerUnit = ppu;
    return r;
}

struct World {
    Object* root;
    std::vector<MapController::MapUnlock> unlocks;
    std::vector<ItemMap*> signs;
};

// Makes the ground, its touch floor and a veiled cover for each area. The price texts go on the
// labels node of the canvas, so the screen has to be built first.
World BuildWorld(Object* labels) {
    World w;
    w.root = Object::Create("Map");
    // Ground: x from -15 to 15, y from 15 down, at its own pixels per unit.
    const float groundH = 834 / A::kPartyPixelsPerUnit;
    // The sprite is placed by its centre, so half its height is taken from 15 to put the top edge
    // at y 15.
    Sprite("Ground", w.root, A::kPartyGround, {0, 15 - groundH / 2}, -100, A::kPartyPixelsPerUnit);
    Object* floor = Object::Create("layerGround", w.root);
    // The layer is what tells the floor apart: the card stack is given it as its ground, and the
    // input manager's filter leaves it out.
    floor->layer = kGroundLayer;
    auto* box = floor->AddComponent<engine::BoxCollider2D>();
    // Far larger than the 30 unit wide ground, reaching 40 units from the centre on each side, so
    // a point at the edge of the view still lies on the floor.
    box->size = {80, 80};
    for (const AreaRect& a : kAreas) {
        Object* cover = Object::Create("Cover_" + std::string(a.name), w.root);
        cover->transform().SetLocalPosition({a.centre.x, a.centre.y, 0});
        engine::SpriteRenderer* veil = Sprite("Veil", cover, A::kPartyVeil, {}, -50);
        // The veil picture is 0.64 units wide and high at scale 1, so a 10 unit side needs 10 /
        // 0.64 = 15.625. Its order of -50 puts it over the ground at -100 and under the signs at
        // -40.
        veil->transform().SetLocalScale({a.size.x / 0.64f, a.size.y / 0.64f, 1});
        // The sign made below is a child of this same cover, so hiding the cover takes the veil
        // and the sign away together.
        w.unlocks.push_back({a.dir, cover});
        if (!IsEdge(a.dir)) continue;
        engine::SpriteRenderer* board = Sprite("ItemMap", cover, A::kPartySignLocked, {0, 0}, -40);
        Object* sign = board->gameObject();
        sign->name = std::string("ItemMap_") + a.name;
        auto* col = sign->AddComponent<engine::BoxCollider2D>();
        col->size = {3.0f, 2.3f};
        auto* item = sign->AddComponent<ItemMap>();
        item->mapDir = a.dir;
        item->srLock = board;
        item->spriteUnlockLocation = A::kPartySignOpen;
        item->spriteLockLocation = A::kPartySignLocked;
        // The price on the board, right of the coin.
        Object* tag = k::Node(std::string("Price_") + a.name, labels, k::anchor::Centre, {}, {160, 80});
        engine::Text* price = k::Label("tmpCoin", tag, "0", 52, k::anchor::Centre, {}, {160, 80});
        price->raycastTarget = false;
        // The price lives on the canvas and not under the sign, so MapLabel gets the sign as its
        // target to tie the two together. The offset shifts it up and to the right of the sign's
        // centre.
        auto* follow = tag->AddComponent<MapLabel>();
        follow->target = sign;
        follow->offset = {0.35f, 0.25f, 0};
        item->tmpCoin = price;
        w.signs.push_back(item);
    }
    return w;
}

// ---- camera and input --------------------------------------------------------------------

CameraController* BuildCamera(engine::Camera* cam) {
    // The controller is given the target, the rig and the camera, and the rig follows the target.
    // To move the view, move cmCam and not the camera itself.
    auto* rig = cam->gameObject()->AddComponent<CameraRig>();
    // The view stays on the party ground.
    rig->confineMin = {-15, 15 - 834 / A::kPartyPixelsPerUnit};
    // This rectangle repeats the ground's: 30 units wide, top at 15, bottom at 15 minus the
    // picture's height in units. Change it together with the Ground sprite in BuildWorld.
    rig->confineMax = {15, 15};
    Object* target = Object::Create("cmCam");
    target->transform().SetPosition({0, 0.5f, -10});
    rig->follow = target;
    // The same size the camera is created with in BuildParty, so the zoom doesn't jump when the
    // rig takes over.
    rig->orthographicSize = CameraController::kIntroStart;
    Object* o = Object::Create("CameraController");
    auto* cc = o->AddComponent<CameraController>();
    cc->cmCam = target;
    cc->cvCamera = rig;
    cc->mainCamera = cam;
    Object* in = Object::Create("InputManager");
    auto* input = in->AddComponent<InputManager>();
    input->cam = cc;
    // The mask is inverted: all layers except the ground. The floor's box lies under the whole
    // map, so with its layer let in, a touch on empty ground would count as a hit.
    input->contactFilterPlayer = engine::LayerMask(~engine::LayerMask::Of(kGroundLayer).value);
    return cc;
}

// ---- card stack ------------------------------------------------------------------------------

BuildCharacterManager* BuildStack(Object* screen, Object* labels) {
    // Stands on the banner band: its bottom is 170 above the screen's edge and its top at 170 +
    // 340 = 510, the height where the drag hint begins.
    Object* area = k::Node("CardStack", screen, k::anchor::Bottom, {0, kBannerBand}, {kStackCard.x + 60, kStackCard.y + 40});
    std::vector<engine::Ref<Object>> backs;
    // Counts down because later siblings are drawn over earlier ones: the farthest back, shifted
    // by 30 and 24, is made first, and the nearest, shifted by 10 and 8, last. The top card
    // follows after the loop.
    for (int i = 2; i >= 0; --i) {
        engine::Image* back = k::Sliced("CardBack[" + std::to_string(i) + "]", area, A::CardFrame(2 + i), k::anchor::Centre,
                                        {float(i + 1) * 10, float(i + 1) * 8}, kStackCard);
        back->raycastTarget = false;
        back->color = Color{0.8f, 0.8f, 0.9f, 1};
        // Inserting at the front undoes the reversed loop, so backs[0] is the card right behind
        // the top one.
        backs.insert(backs.begin(), back->gameObject());
    }
    engine::Image* top = k::Sliced("TopCard", area, A::CardFrame(1), k::anchor::Centre, {}, kStackCard);
    top->raycastTarget = false;
    Object* pic = k::Node("characterCard", top->gameObject(), k::anchor::Fill, {}, {});
    k::Stretch(pic, 18, 18, 18, 30);
    auto* card = pic->AddComponent<CharacterCard>();
    engine::Image* badge = k::Picture("goParentTmpCharacterCount", area, A::kDotNotify, k::anchor::TopRight, {0, 0}, {86, 86});
    engine::Text* count = k::Label("tmpCharacterCount", badge->gameObject(), "0", 44, k::anchor::Centre, {0, 2}, {86, 70});

    // The touch area in the world under the top card.
    Object* o = Object::Create("BuildCharacterManager");
    o->AddComponent<engine::BoxCollider2D>()->size = {2, 2.6f};
    auto* m = o->AddComponent<BuildCharacterManager>();
    m->tmpCharacterCount = count;
    m->characterCard = card;
    m->goParentTmpCharacterCount = badge->gameObject();
    m->listCard = backs;
    m->layerGround = engine::LayerMask::Of(kGroundLayer);
    // The touch area is a world object while the card is drawn on the canvas, so the manager gets
    // the card's rect to line the two up.
    m->followRect = k::RectOf(top->gameObject());
    m->tagParent = labels;
    // Body and head height in build units, shrunk by the map scale, plus a gap of 0.25. A monster
    // 10 units tall would have its tag at 10 x 0.17 + 0.25 = 1.95 above its feet.
    m->tagOffset = {0, (art::kBodyBox.h + art::kHeadBox.h) / 100.0f * kModelScale + 0.25f, 0};
    // The builder captures nothing, since it can run long after BuildStack has returned. The
    // MapLabel it adds has no target yet, so whoever makes a tag has to set one.
    m->tagTemplate = engine::Prefabs::Register("MoneyTag", [](Object* parent) {
        engine::Text* t = k::Label("tmpMoney", parent, "$ 00.000", 34, k::anchor::Centre, {}, {260, 56});
        t->raycastTarget = false;
        t->color = Color::Hex(0xFFD54A);
        t->gameObject()->AddComponent<MapLabel>();
        engine::Image* coin = k::Picture("Coin", t->gameObject(), A::kCoin, k::anchor::Left, {-30, 0}, {52, 52});
        (void)coin;
        return t->gameObject();
    });
    Object* party = Object::Create("Party");
    // The scale sits on the party object, so a monster placed under it keeps its build size in
    // local units and appears at 17 percent on the map.
    party->transform().SetLocalScale({kModelScale, kModelScale, 1});
    auto* builder = party->AddComponent<BuildCharacter>();
    // Looked up by name, so RegisterMonsterTemplates has to run before the stack is built.
    builder->model = ModelTemplate();
    m->buildCharacter = builder;
    return m;
}

// ---- map screen ----------------------------------------------------------------------------------

struct RoundParts {
    Pylo::Runtime::PyloButton* button;
    engine::Image* image;
};
RoundParts Round(const std::string& name, Object* parent, std::string_view sprite, Vec2 pos, const std::string& caption) {
    k::ButtonParts b = k::ButtonFace(name, parent, sprite, k::anchor::TopRight, pos, {130, 130});
    k::AddButton(b);
    if (!caption.empty()) {
        engine::Text* t = k::Label("Caption", b.object, caption, 28, k::anchor::Bottom, {0, -34}, {180, 40});
        t->raycastTarget = false;
    }
    return {b.button, b.image};
}

// Builds the map screen in groups by parent: labels at the back, the ui node that can be hidden as
// one, and what stays on the root, such as the home and hide buttons. Labels and ui are handed
// back because the world and the card stack add to them later.
ScreenMap* BuildScreen(Object* canvas, Object*& labelsOut, Object*& uiOut) {
    engine::CanvasGroup* g = k::Panel("ScreenMap", canvas);
    Object* root = g->gameObject();
    auto* screen = root->AddComponent<ScreenMap>();
    screen->cvGroup = g;
    // The labels over world objects stand below every button.
    Object* labels = k::Node("Labels", root, k::anchor::Centre, {}, {k::kScreenWidth, k::kScreenHeight});
    labelsOut = labels;
    Object* ui = k::Node("Interface", root, k::anchor::Fill, {}, {});
    auto* hide = ui->AddComponent<ObsActiveUI>();
    // Points at its own object, so hiding the interface takes along what hangs from this node. A
    // control that must stay usable meanwhile belongs on root instead.
    hide->go = ui;
    uiOut = ui;

    // Top bar: home, coins; then the party's counters.
    k::ButtonParts home = k::RoundButton("btnHome", root, A::kBtnHome, k::anchor::TopLeft,
                                         {k::kSafeMargin, -k::kSafeTop + 20});
    BannerCoin* banner = BuildCoinBanner(ui, k::anchor::Top, {0, -k::kSafeTop + 14}).banner;

    // The party's worth (the coin is part of the pill) and placed / capacity.
    engine::Image* worth = k::Sliced("Worth", ui, A::kCard, k::anchor::Top, {-110, -k::kSafeTop - 120}, {420, 96});
    worth->raycastTarget = false;
    worth->color = Color::Hex(0x2B2140);
    k::Picture("Coin", worth->gameObject(), A::kCoin, k::anchor::Left, {12, 0}, {70, 70});
    engine::Text* money = k::Label("tmpMaxMoney", worth->gameObject(), "$ 00.000", 44, k::anchor::Right, {-24, 0}, {320, 80});
    money->alignment = engine::TextAlign::Right;
    money->color = Color::Hex(0xFFD54A);
    engine::Image* places = k::Sliced("Places", ui, A::kCard, k::anchor::Top, {220, -k::kSafeTop - 120}, {220, 96});
    places->raycastTarget = false;
    places->color = Color::Hex(0x2B2140);
    k::Picture("MonsterIcon", places->gameObject(), A::kIconCollection, k::anchor::Left, {14, 0}, {64, 64});
    engine::Text* count = k::Label("tmpCharacterCount", places->gameObject(), "0/5", 44, k::anchor::Right, {-18, 0}, {130, 80});
    count->alignment = engine::TextAlign::Right;

    // Right column: hide interface (stays up when the rest hides), price
    // tags, my monsters, leaderboard.
    const float x = -k::kSafeMargin, y0 = -k::kSafeTop - 260;
    RoundParts hideUi = Round("btnHideUI", root, A::kPartyBtnEye, {x, y0}, "");
    // From here each button is 190 lower than the last: 130 for the button itself and 60 for its
    // caption and a gap.
    RoundParts tags = Round("btnMoney", ui, A::kPartyBtnTag, {x, y0 - 190}, "TAGS");
    engine::Image* off = k::Picture("goOffMoney", tags.image->gameObject(), A::kPartyTagOff, k::anchor::TopRight, {6, 6}, {60, 60});
    RoundParts info = Round("btnInfo", ui, A::kPartyBtnCards, {x, y0 - 380}, "MONSTERS");
    RoundParts board = Round("btnLeaderboard", ui, A::kPartyBtnTrophy, {x, y0 - 570}, "RANKS");

    // Drag hint over the stack; select hint text.
    Object* drag = k::Node("GoTutorialDrag", ui, k::anchor::Bottom, {0, kBannerBand + kStackCard.y + 40}, {700, 420});
    k::Label("Text", drag, "Drag a card onto the party!", 44, k::anchor::Top, {0, 0}, {700, 90});
    engine::Image* handImg = k::Picture("rectHand", drag, A::kHand, k::anchor::Bottom, {60, -200}, {150, 184});
    // The hand starts at 510 - 200 = 310 above the screen's bottom, which is over the stack, and
    // slides up to 620. Restart jumps back down, so it shows the upward drag alone. The tween
    // never ends by itself; the link stops it when the image is destroyed.
    engine::DOAnchorPos(k::RectOf(handImg->gameObject()), {60, 110}, 0.9f)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(handImg);
    drag->SetActive(false);
    Object* select = k::Node("GoTutorialSelect", ui, k::anchor::Top, {0, -k::kSafeTop - 250}, {800, 110});
    k::Label("Text", select, "Hold a monster to move it", 44, k::anchor::Centre, {}, {800, 90});
    select->SetActive(false);

    // Loading cover until the monsters are in.
    engine::Image* cover = k::Backdrop("goLoading", root, A::kSplash);
    // The cover takes the touches while it is up, so buttons under it can't be pressed before the
    // monsters are in.
    cover->raycastTarget = true;
    k::Label("Text", cover->gameObject(), "LOADING...", 56, k::anchor::Centre, {0, -200}, {700, 100});

    screen->canvas = canvas->GetComponent<engine::UICanvas>();
    screen->bannerCoin = banner;
    screen->goLoading = cover->gameObject();
    screen->spriteHideOn = A::kPartyBtnEyeOff;
    screen->spriteHideOff = A::kPartyBtnEye;
    screen->imgHideUI = hideUi.image;
    screen->goOffMoney = off->gameObject();
    screen->tmpMaxMoney = money;
    screen->tmpCharacterCount = count;
    screen->GoTutorialDrag = drag;
    screen->rectHand = k::RectOf(handImg->gameObject());
    screen->GoTutorialSelect = select;
    screen->hand = engine::Prefabs::Register("PartyHand", [](Object* parent) {
        Object* h = Object::Create("Hand", parent);
        auto* r = h->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(A::kHand);
        r->sortingOrder = 5000;
        // Makes up for the parent's scale: 180 x 0.17 = 30.6 pixels per unit turns 180 pixels into
        // 5.88 local units, and 5.88 x 0.17 is 1 world unit.
        r->pixelsPerUnit = 180 * kModelScale;  // one world unit tall under a model's scale
        return h;
    });

    // The listeners keep a Ref and not the raw pointer, so a click that comes after the screen is
    // destroyed does nothing.
    engine::Ref<ScreenMap> ref = screen;
    auto bind = [ref](Pylo::Runtime::PyloButton* b, void (ScreenMap::*fn)()) {
        b->onClick.AddListener([ref, fn] {
            if (ScreenMap* s = ref.Get()) (s->*fn)();
        });
    };
    bind(home.button, &ScreenMap::OnClickHome);
    bind(hideUi.button, &ScreenMap::OnClickHideUI);
    bind(tags.button, &ScreenMap::OnClickMoney);
    bind(info.button, &ScreenMap::OnClickInfo);
    bind(board.button, &ScreenMap::OnClickLeaderboard);
    return screen;
}

// ---- popups -----------------------------------------------------------------------------------------

PopupUnlockNewArea* BuildPopupUnlock(Object* canvas) {
    // The popup component sits on the root, with the group covering the whole popup, while tfPanel
    // is the card alone; the other popups below are wired the same way.
    k::PopupParts p = k::Popup("PopupUnlockNewArea", canvas, {860, 760}, "NEW AREA!");
    auto* popup = p.root->AddComponent<PopupUnlockNewArea>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    engine::Image* rays = k::Picture("Rays", c, A::kRays, k::anchor::Centre, {0, 20}, {560, 560});
    rays->color = Color{1, 1, 1, 0.5f};
    k::Picture("Icon", c, A::kIconMap, k::anchor::Centre, {0, 40}, {220, 220});
    k::Label("Text", c, "More room for the party: five more monsters!", 40, k::anchor::Centre, {0, -140}, {760, 110});
    k::ButtonParts ok = k::TextButton("btnClose", c, A::kBtnGreen, "PARTY ON", k::anchor::Bottom, {0, 60}, {440, 140});
    ok.label->fontSize = 52;
    engine::Ref<PopupUnlockNewArea> ref = popup;
    ok.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnHide();
    });
    popup->tfPanel = k::RectOf(c);
    return popup;
}

PopupCharacterInfo* BuildPopupInfo(Object* canvas) {
    k::PopupParts p = k::Popup("PopupCharacterInfo", canvas, {1000, 1400}, "PARTY MONSTERS");
    if (auto* r = k::RectOf(p.card->gameObject())) r->SetAnchoredPosition({0, 120});
    auto* popup = p.root->AddComponent<PopupCharacterInfo>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    // Three columns with 10 between them fit the 920 wide view as long as a cell is at most 300
    // wide: 3 x 300 + 2 x 10 = 920.
    k::ScrollGridParts grid = k::ScrollGrid("Scroll", c, k::anchor::Top, {0, -170}, {920, 1180},
                                            {ItemCollection::kWidth, ItemCollection::kHeight}, {10, 30}, 3);
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    engine::Ref<PopupCharacterInfo> ref = popup;
    close.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnButtonCloseClicked();
    });
    // The delete hint: the hand on the first card, then on its delete button.
    Object* hand = k::Node("goHand", c, k::anchor::TopLeft, {}, {10, 10});
    engine::Image* sel = k::Picture("goHandSelect", hand, A::kHand, k::anchor::TopLeft, {200, -430}, {150, 184});
    engine::Image* del = k::Picture("goHandDelete", hand, A::kHand, k::anchor::TopLeft, {300, -230}, {150, 184});
    engine::Text* delText = k::Label("goTmpDelete", hand, "Tap to say goodbye", 40, k::anchor::TopLeft, {360, -140}, {520, 70});
    // Yoyo plays the shrink to 0.85 backwards on every second pass, so the hand pulses once a
    // second, 0.5 each way.
    engine::DOScale(sel->transform(), 0.85f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetLink(sel);
    engine::DOScale(del->transform(), 0.85f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetLink(del);
    // Leaves the hint at its first stage: once the holder is shown, the hand on the card is
    // visible, while the delete hand and its text wait to be switched on.
    del->gameObject()->SetActive(false);
    delText->gameObject()->SetActive(false);
    hand->SetActive(false);
    popup->tfContent = grid.content;
    popup->tfPanel = k::RectOf(c);
    popup->itemCollection = ItemCollection::DefaultTemplate();
    popup->goHand = hand;
    popup->goHandSelect = sel->gameObject();
    popup->goHandDelete = del->gameObject();
    popup->goTmpDelete = delText->gameObject();
    // An empty list says why it is empty.
    engine::Text* empty = k::Label("goTmpEmpty", c, "No monster at the party yet: drag a card onto the map!", 46,
                                   k::anchor::Centre, {0, 0}, {760, 200});
    empty->wrap = true;
    empty->gameObject()->SetActive(false);
    popup->goTmpEmpty = empty->gameObject();
    return popup;
}

PopupDeleteCharacter* BuildPopupDelete(Object* canvas) {
    k::PopupParts p = k::Popup("PopupDeleteCharacter", canvas, {860, 700}, "SAY GOODBYE?");
    auto* popup = p.root->AddComponent<PopupDeleteCharacter>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    k::Label("Text", c, "This monster leaves the party for good.", 42, k::anchor::Centre, {0, 20}, {760, 120});
    k::ButtonParts yes = k::TextButton("btnYes", c, A::kBtnRed, "YES", k::anchor::Bottom, {-190, 60}, {330, 140});
    k::ButtonParts no = k::TextButton("btnNo", c, A::kBtnGreen, "NO", k::anchor::Bottom, {190, 60}, {330, 140});
    yes.label->fontSize = no.label->fontSize = 56;
    engine::Ref<PopupDeleteCharacter> ref = popup;
    yes.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnYesBtnClick();
    });
    no.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnNoBtnClick();
    });
    popup->tfPanel = k::RectOf(c);
    return popup;
}

// Used for both the list's rows and the player's own row, so a change here shows in both.
engine::Prefab LeaderboardRow() {
    return engine::Prefabs::Register("ItemLeaderboard", [](Object* parent) {
        Object* root = k::Node("ItemLeaderboard", parent, k::anchor::Centre, {}, {880, 96});
        auto* row = root->AddComponent<ItemLeaderboard>();
        engine::Image* panel = k::Sliced("imgPanel", root, A::kCard, k::anchor::Fill, {}, {});
        k::Stretch(panel->gameObject());
        panel->raycastTarget = false;
        // Medal and rank number overlap at the row's left end, from 20 to 104 and from 12 to 122,
        // so a row can show just one of them clearly at a time. The name starts past both, at 136.
        engine::Image* icon = k::Picture("imgIcon", root, A::Medal(1), k::anchor::Left, {20, 0}, {84, 84});
        engine::Text* rank = k::Label("tmpRank", root, "4", 42, k::anchor::Left, {12, 0}, {110, 80});
        engine::Text* name = k::Label("tmpName", root, "", 42, k::anchor::Left, {136, 0}, {400, 80});
        name->alignment = engine::TextAlign::Left;
        engine::Text* value = k::Label("tmpValue", root, "", 40, k::anchor::Right, {-30, 0}, {320, 80});
        value->alignment = engine::TextAlign::Right;
        value->color = Color::Hex(0xFFE08A);
        row->spriteCrown = A::Medal(1);
        row->sprite2nd = A::Medal(2);
        row->sprite3rd = A::Medal(3);
        row->imgIcon = icon;
        row->tmpRank = rank;
        row->tmpName = name;
        row->tmpValue = value;
        row->imgPanel = panel;
        row->firstColor = Color::Hex(0xFFB930);
        row->secondColor = Color::Hex(0x9FB4D8);
        row->thirdColor = Color::Hex(0xD98C5F);
        row->defaultColor = Color::Hex(0x6A5ACD);
        row->mineColor = Color::Hex(0x2EC4A6);
        return root;
    });
}

PopupLeaderboard* BuildPopupLeaderboard(Object* canvas) {
    k::PopupParts p = k::Popup("PopupLeaderboard", canvas, {980, 1480}, "PARTY RANKS");
    if (auto* r = k::RectOf(p.card->gameObject())) r->SetAnchoredPosition({0, 110});
    auto* popup = p.root->AddComponent<PopupLeaderboard>();
    popup->canvasGroup = p.group;
    Object* c = p.card->gameObject();
    // Holds ten rows: 10 x 96 + 9 x 10 = 1050 of the 1060 height. An eleventh would end 170 + 1156
    // = 1326 below the card's top and run into the player's own row, which starts at 1310.
    Object* list = k::Node("tfContent", c, k::anchor::Top, {0, -170}, {880, 1060});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {880, 96};
    grid->spacing = {0, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    engine::Prefab row = LeaderboardRow();
    // Made under the card and not under the list, so the grid doesn't place it and it isn't one of
    // the list's children.
    auto* mine = engine::Instantiate<ItemLeaderboard>(row, c);
    mine->gameObject()->name = "yourRank";
    // Replaces the prefab's centre placement and 880 x 96 size. The panel is stretched to the row,
    // so it grows to 110 with it.
    k::Place(mine->gameObject(), k::anchor::Bottom, {0, 60}, {880, 110});
    k::ButtonParts close = k::RoundButton("btnClose", c, A::kBtnClose, k::anchor::TopRight, {30, 30});
    engine::Ref<PopupLeaderboard> ref = popup;
    close.button->onClick.AddListener([ref] {
        if (auto* pp = ref.Get()) pp->OnHide();
    });
    popup->itemLeaderboard = row;
    popup->tfContent = k::RectOf(list);
    popup->tfPanel = k::RectOf(c);
    popup->yourRank = mine;
    return popup;
}

}  // namespace

// ---- scene ------------------------------------------------------------------------------------------------

void BuildParty(engine::Scene&) {
    AddSceneStore();
    AddAudioManager(nullptr);
    RegisterMonsterTemplates();
    DanceClips::Add();
    engine::Camera* cam = k::WorldCamera("Main Camera", CameraController::kIntroStart, Color::Hex(0x40524D));
    CameraController* cc = BuildCamera(cam);
    (void)cc;

    engine::UICanvas* canvas = k::RootCanvas("Canvas", 0);
    Object* root = canvas->gameObject();
    // Both stay null until BuildScreen fills them, so BuildWorld and BuildStack have to come after
    // it: the price texts and money tags go on labels, the card stack on uiLayer.
    Object* labels = nullptr;
    Object* uiLayer = nullptr;
    ScreenMap* screen = BuildScreen(root, labels, uiLayer);
    World world = BuildWorld(labels);
    BuildCharacterManager* stack = BuildStack(uiLayer, labels);
    // Screen and stack point at each other, so the links are set once both exist.
    stack->screenMap = screen;
    screen->buildCharacter = stack;

    Object* mc = Object::Create("MapController");
    auto* map = mc->AddComponent<MapController>();
    map->mapUnlocks = world.unlocks;
    map->burstSprite = A::kSparkle;

    // Made after the screen on the same canvas, so the popups are drawn over it, and the loading
    // screen, made last, over them.
    PopupUnlockNewArea* unlock = BuildPopupUnlock(root);
    PopupCharacterInfo* info = BuildPopupInfo(root);
    PopupDeleteCharacter* del = BuildPopupDelete(root);
    PopupLeaderboard* board = BuildPopupLeaderboard(root);
    screen->leaderboard = board;
    ScreenLoading* loading = BuildScreenLoading(root);

    // The first list holds the screens, the second the popups; a new popup has to be added here
    // too for the manager to be given it.
    AddUIManager({screen, loading}, {unlock, info, del, board}, screen);
}

}  // namespace content
