/*
 * Builds the gallery's canvas with one page per tab, and restarts the stage's dances in step.
 * BuildGallery makes all the pages up front, so that ShowTab only has to switch them on and off.
 * BuildStage puts a GalleryStage on its page and fills its list with monsters from PartsForDance
 * and AssembleMonster; when the page is enabled, restart_ is raised and the next LateUpdate starts
 * all dances and loops together. BuildPartPage fills a scrolling grid from one row of kKinds.
 * RarityOf supplies the rarity marks, which are left out when no catalogues are loaded.
 */
#include "content/scenes/Gallery.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

#include "game/core/PyloButton.h"
#include "content/art/ArtNames.h"
#include "content/audio/Sounds.h"
#include "content/scenes/UiKit.h"
#include "content/skeletons/PartLayout.h"
#include "content/skeletons/Skeletons.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/UISkeleton.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UICanvas.h"
#include "game/data/CatalogueLoader.h"

namespace content {

using engine::Object;
using engine::Vec2;
namespace A = art;

// ---- stage ---------------------------------------------------------------------

void GalleryStage::LateUpdate() {
    // The flag is true from construction and raised again by OnEnable, so the dances start once
    // per showing and run on undisturbed in the frames between.
    if (!restart_) return;
    restart_ = false;
    StartAll();
}

// Leaves solo_ as it was, so a monster soloed before the page was hidden is still the one heard
// after the restart.
void GalleryStage::StartAll() {
    const int frame = engine::Time::frameCount();
    for (GalleryMonster& m : monsters) {
        const std::string anim = Skeletons::DanceAnimation(m.dance, 0);
        for (auto* rig : {m.bodyRig.Get(), m.handRig.Get(), m.headRig.Get(), m.mouthRig.Get()}) {
            // A rig that is gone or has no usable skeleton is passed over, and the monster's other
            // rigs and its sound still start.
            if (!rig || !rig->valid()) continue;
            rig->state().SetAnimation(0, anim, true);
            rig->Refresh();
        }
        if (auto* src = m.source.Get()) {
            // The mute is set before Play, so a monster that is not the soloed one does not sound
            // at the restart.
            src->SetMute(solo_ >= 0 && m.dance != solo_);
            src->Play();
        }
        m.startedFrame = frame;
    }
}

void GalleryStage::Solo(int index) {
    // With nothing soloed, Solo(4) sets solo_ to 4 and mutes the rest; a second Solo(4) sets it
    // back to -1, which makes the mute test below false for every monster. Only mutes change here:
    // stopping or replaying a loop would put it out of step with the others.
    solo_ = (index == solo_) ? -1 : index;
    for (GalleryMonster& m : monsters)
        if (auto* src = m.source.Get()) src->SetMute(solo_ >= 0 && m.dance != solo_);
}

namespace {

// ---- layout ----------------------------------------------------------------------

constexpr float kTitleTop = kit::kSafeTop - 20;
constexpr float kTabsTop = 150;
constexpr float kTabHeight = 130;
// 150 + 130 + 24 = 304 units below the top of the screen; the stage cells and the scroll views
// both start here.
constexpr float kPageTop = kTabsTop + kTabHeight + 24;
constexpr float kPageBottom = 24;
// Room for 3 * 6 = 18 dances. A dance numbered 18 or more would land in a seventh row, below the
// page area, so raise the rows along with the dances.
constexpr int kStageColumns = 3, kStageRows = 6;
// The monster's rectangle: the body box with the head box above it.
constexpr float kMonsterHeight = A::kBodyBox.h + A::kHeadBox.h;
// What shows of it: the legs end this far above the body box's bottom, and
// the tip of a tall hat stands about this high above the feet.
constexpr float kBelowFeet = 125;
// BuildStage divides the cell height by this to get the monster's scale, so a larger value makes
// smaller monsters.
constexpr float kShownHeight = 1230;

const engine::Color kCellTint = engine::Color::Hex(0x3A3470);
// Indexed by rarity, 0 to 5; 0 and 1 share a colour.
const engine::Color kRarity[] = {engine::Color::Hex(0xB8B8C8), engine::Color::Hex(0xB8B8C8),
                                 engine::Color::Hex(0x3DDC97), engine::Color::Hex(0x4A8CFF),
                                 engine::Color::Hex(0xC45CFF), engine::Color::Hex(0xFFC83D)};

// Face parts in head-bone space: the head picture is centred
// kHeadCentreAboveNeck above the bone; head pixels are y-down.
Vec2 OnHead(Vec2 headPixel) {
    // Moves the origin to the bone and turns y upward. The middle pixel of the head box gives (0,
    // kHeadCentreAboveNeck), and a pixel 10 further down gives a y 10 smaller.
    return {headPixel.x - A::kHeadBox.w / 2.0f, layout::kHeadCentreAboveNeck + A::kHeadBox.h / 2.0f - headPixel.y};
}

// Rarity of a catalogue entry when the catalogues are loaded, else 0.
int RarityOf(A::PartKind kind, int index) {
    const CatalogueSet* cat = CatalogueLoader::Loaded();
    if (!cat || index < 0) return 0;
    // A catalogue that is null or shorter than the index also answers 0, so callers need only the
    // one test for "no rarity".
    auto pick = [index](const auto& asset) {
        return asset && index < int(asset->contents.size()) ? asset->contents[size_t(index)].rarity : 0;
    };
    switch (kind) {
        case A::PartKind::Head: return pick(cat->head);
        case A::PartKind::Eyes: return pick(cat->eyes);
        case A::PartKind::Mouth: return pick(cat->mouth);
        case A::PartKind::Acc: return pick(cat->acc);
        case A::PartKind::Body: return pick(cat->body);
        case A::PartKind::Dance: return pick(cat->dance);
    }
    return 0;
}

// ---- monsters --------------------------------------------------------------------

// Parts for dance d, spread so neighbouring monsters share nothing.
GalleryMonster PartsForDance(int d) {
    // The factors step through each catalogue at different rates, and the remainder keeps every
    // index in range. Eyes, mouth and acc are taken from 1 upward because their 0 is the empty
    // choice: dance 0 gets 1 for all three, together with body 2 % kBodyCount.
    GalleryMonster m;
    m.dance = d;
    m.head = (d * 5 + 1) % A::kHeadCount;
    m.eyes = 1 + (d * 7) % (A::kEyesCount - 1);
    m.mouth = 1 + (d * 3) % (A::kMouthCount - 1);
    m.acc = 1 + (d * 11) % (A::kAccCount - 1);
    m.body = (d * 5 + 2) % A::kBodyCount;
    return m;
}

// The skin picks which part the shared rig shows, and must be one that the rig's skeleton has. It
// is set before the Refresh so that the refreshed figure already wears it.
engine::SkeletonPlayer* AddRig(Object* o, Skeletons::Rig rig, const std::string& skin) {
    engine::SkeletonGraphic* g = engine::AddUISkeleton(o, Skeletons::Get(rig));
    g->skeleton().SetSkin(skin);
    g->Refresh();
    return g;
}

// Builds the monster under `parent` with its feet at the parent's pivot.
void AssembleMonster(GalleryMonster& m, Object* parent) {
    using R = Skeletons::Rig;
    Object* root = kit::Node("Monster", parent, kit::anchor::Bottom, {}, {A::kBodyBox.w, kMonsterHeight});
    // With the pivot at the middle of the bottom edge, the scale BuildStage sets later shrinks the
    // monster toward that point instead of lifting it off its place in the cell.
    kit::RectOf(root)->SetPivot({0.5f, 0});
    m.root = root;
    m.bodyRig = AddRig(root, R::Body, std::to_string(m.body));

    Object* head = kit::Node("Head", root, kit::anchor::Centre, {}, {A::kHeadBox.w, A::kHeadBox.h});
    m.headRig = AddRig(head, R::Head, std::to_string(m.head));
    // The head hangs on the body rig's neck bone, so the body rig has to exist before this line.
    head->AddComponent<engine::BoneFollower>(m.bodyRig.Get(), "neck");

    // The face follows the head bone, tilt and squash included.
    Object* face = kit::Node("Face", head, kit::anchor::Centre, {}, {0, 0});
    auto* faceFollow = face->AddComponent<engine::BoneFollower>(m.headRig.Get(), "head");
    faceFollow->followScale = true;
    auto* eyes = kit::Image("Eyes", face, A::PartName(A::PartKind::Eyes, m.eyes), kit::anchor::Centre,
                            OnHead(A::kEyesAnchor), {A::kEyesBox.w, A::kEyesBox.h});
    // The face pictures lie over the cell's button, so they must let taps through to it.
    eyes->raycastTarget = false;
    Object* mouth = kit::Node("Mouth", face, kit::anchor::Centre, OnHead(A::kMouthAnchor),
                              {A::kMouthBox.w, A::kMouthBox.h});
    // Mouth skins go by the name MouthPicture gives, not by the bare number the other rigs use.
    m.mouthRig = AddRig(mouth, R::Mouth, Skeletons::MouthPicture(m.mouth));
    auto* acc = kit::Image("Acc", face, A::PartName(A::PartKind::Acc, m.acc), kit::anchor::Centre,
                           OnHead(A::kAccAnchor), {A::kAccBox.w, A::kAccBox.h});
    acc->raycastTarget = false;

    // Arms over the head and body, on the same bones.
    Object* hand = kit::Node("Hand", root, kit::anchor::Bottom, {}, {0, 0});
    kit::RectOf(hand)->SetPivot({0.5f, 0});
    // Uses the body's number as its skin, so the arms match the body they belong to.
    m.handRig = AddRig(hand, R::Hand, std::to_string(m.body));

    auto* src = root->AddComponent<engine::AudioSource>();
    const std::string clip = Sounds::DanceClipName(m.dance, 0);
    // Without a clip the monster still dances, only silently; the warning names the clip that was
    // not found.
    if (auto c = Sounds::Get(clip))
        src->SetClip(std::move(c));
    else
        engine::Log::Warning("Gallery: no clip " + clip);
    src->SetLoop(true);
    // Eighteen loops at once: keep the sum clear of the limiter.
    src->SetVolume(0.4f);
    m.source = src;
}

void BuildStage(Object* page) {
    // The component sits on the page itself, so switching the page on is what enables it and asks
    // for a new start.
    auto* stage = page->AddComponent<GalleryStage>();
    const Vec2 area{kit::kScreenWidth - 2 * 20, kit::kScreenHeight - kPageTop - kPageBottom};
    const Vec2 cell{area.x / kStageColumns, area.y / kStageRows};
    // A cell 282 units high gives (282 - 36) / 1230 = 0.2.
    const float scale = (cell.y - 36) / kShownHeight;
    for (int d = 0; d < Skeletons::kDances; ++d) {
        // Dance 7 goes to column 1, row 2. For the middle column the x below comes to 0, the
        // centre of the page.
        int col = d % kStageColumns, row = d / kStageColumns;
        // Top-centre of the cell, from the top centre of the page.
        Vec2 top{20 + cell.x * (col + 0.5f) - kit::kScreenWidth / 2, -(kPageTop + cell.y * row + 6)};
        // The cell is the monster's button: tap to hear it alone.
        kit::ButtonParts b = kit::ButtonFace(fmt::format("Dance[{}]", d), page, "ui/card", kit::anchor::Top, top,
                                             {cell.x - 12, cell.y - 12});
        b.image->color = kCellTint;
        Pylo::Runtime::PyloButton* btn = kit::AddButton(b);

        GalleryMonster m = PartsForDance(d);
        // Lowers the node by the scaled empty strip under the legs, so that the visible feet stand
        // 18 above the button's bottom edge. At scale 0.2 the y is 18 - 125 * 0.2 = -7, and the
        // legs end 25 above that.
        Object* feet = kit::Node("Feet", b.object, kit::anchor::Bottom, {0, 18 - kBelowFeet * scale}, {0, 0});
        AssembleMonster(m, feet);
        m.root->transform().SetLocalScale({scale, scale, 1});

        auto* icon = kit::KeepAspect(kit::Image("Icon", b.object, A::PartIconName(A::PartKind::Dance, d),
                                                kit::anchor::TopLeft, {10, -10}, {64, 64}));
        icon->raycastTarget = false;
        kit::Label("Text", b.object, fmt::format("{:02}", d), 40, kit::anchor::TopLeft, {78, -14}, {90, 56})
            ->alignment = engine::TextAlign::Left;
        // Rarity 0 means none is known, and the cell then gets no star.
        if (int r = RarityOf(A::PartKind::Dance, d)) {
            auto* star = kit::Image("Rarity", b.object, A::ui::Star(r), kit::anchor::TopRight, {-12, -12}, {52, 52});
            star->raycastTarget = false;
        }
        // The listener holds a Ref, not the bare pointer, so a tap that comes after the stage is
        // gone does nothing.
        engine::Ref<GalleryStage> stageRef(stage);
        btn->onClick.AddListener([stageRef, d] {
            if (auto* s = stageRef.Get()) s->Solo(d);
        });
        // The list takes a copy, so this has to come after AssembleMonster has filled in the rigs
        // and the source; a copy made earlier would hold empty references.
        stage->monsters.push_back(m);
    }
}

// ---- part pages ------------------------------------------------------------------

struct Kind {
    const char* tab;
    const char* page;
    A::PartKind kind;
    int count;
};
// The order here is the order of the tabs after "Stage": BuildGallery pairs tab i with row i - 1.
constexpr Kind kKinds[] = {
    {"Heads", "PageHeads", A::PartKind::Head, A::kHeadCount},
    {"Eyes", "PageEyes", A::PartKind::Eyes, A::kEyesCount},
    {"Mouths", "PageMouths", A::PartKind::Mouth, A::kMouthCount},
    {"Hats", "PageAcc", A::PartKind::Acc, A::kAccCount},
    {"Bodies", "PageBodies", A::PartKind::Body, A::kBodyCount},
    {"Dances", "PageDances", A::PartKind::Dance, A::kDanceCount},
};

// The picture a part cell shows: the part itself where there is one (what
// goes on the monster), else its icon (the empty choice, bodies, dances).
std::string CellPicture(A::PartKind kind, int i) {
    // Eyes 3 shows the part picture and eyes 0 the icon, while head 0 is a real head and shows its
    // part picture.
    bool face = kind == A::PartKind::Eyes || kind == A::PartKind::Mouth || kind == A::PartKind::Acc;
    if (kind == A::PartKind::Head || (face && i > 0)) return A::PartName(kind, i);
    return A::PartIconName(kind, i);
}

void BuildPartPage(Object* page, const Kind& k) {
    const Vec2 size{kit::kScreenWidth - 40, kit::kScreenHeight - kPageTop - kPageBottom};
    const int columns = 4;
    const Vec2 spacing{16, 16};
    // Four columns need five gaps, counting both edges. A width of 1040 gives (1040 - 16 * 5) / 4
    // = 240, and cells of 240 by 280 with the strip for the number.
    const float side = (size.x - spacing.x * (columns + 1)) / columns;
    kit::ScrollGridParts g = kit::ScrollGrid("ScrollView", page, kit::anchor::Top, {0, -kPageTop}, size,
                                             {side, side + 40}, spacing, columns);
    for (int i = 0; i < k.count; ++i) {
        // The position is left empty because the grid places the cells.
        auto* frame = kit::Sliced(fmt::format("Item[{}]", i), g.content->gameObject(), "ui/item_frame",
                                  kit::anchor::TopLeft, {}, {side, side + 40});
        frame->raycastTarget = false;  // drags go to the scroll view
        auto* pic = kit::KeepAspect(kit::Image("Icon", frame->gameObject(), CellPicture(k.kind, i), kit::anchor::Top,
                                               {0, -16}, {side - 40, side - 40}));
        pic->raycastTarget = false;
        auto* label = kit::Label("Text", frame->gameObject(), std::to_string(i), 40, kit::anchor::Bottom, {0, 10},
                                 {side, 56});
        // Without a known rarity the number keeps the label's own colour.
        if (int r = RarityOf(k.kind, i)) label->color = kRarity[r];
    }
    // Called once all the cells are in, so that the layout covers the whole page.
    g.grid->LayoutNow();
}

// ---- tabs ------------------------------------------------------------------------

struct Tab {
    engine::Ref<Object> page;
    engine::Ref<engine::Image> face;
};

// Exactly one page stays on, so `which` must be a valid index into tabs. Turning the stage page
// off and on again makes its dances start afresh.
void ShowTab(const std::vector<Tab>& tabs, size_t which) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (auto* p = tabs[i].page.Get()) p->SetActive(i == which);
        if (auto* f = tabs[i].face.Get()) f->SetSprite(i == which ? A::ui::kBtnGreen : A::ui::kBtnBlue);
    }
    if (auto* p = tabs[which].page.Get()) kit::PopIn(p);
}

}  // namespace

void BuildGallery(engine::Scene&) {
    engine::UICanvas* canvas = kit::RootCanvas("Canvas");
    Object* root = canvas->gameObject();
    kit::Backdrop("Background", root, A::ui::Background(0));
    kit::Label("Title", root, "Gallery", 76, kit::anchor::Top, {0, -kTitleTop}, {800, 100});

    // The stage has to stay first, since the loop below builds it for index 0 and takes kKinds[i -
    // 1] for the others.
    std::vector<std::pair<std::string, std::string>> tabNames{{"Stage", "PageStage"}};
    for (const Kind& k : kKinds) tabNames.emplace_back(k.tab, k.page);

    std::vector<Tab> tabs;
    const float tabWidth = (kit::kScreenWidth - 2 * 20) / float(tabNames.size());
    for (size_t i = 0; i < tabNames.size(); ++i) {
        Object* page = kit::Panel(tabNames[i].second, root)->gameObject();
        if (i == 0)
            BuildStage(page);
        else
            BuildPartPage(page, kKinds[i - 1]);
        kit::ButtonParts b =
            kit::TextButton("btn" + tabNames[i].first, root, A::ui::kBtnBlue, tabNames[i].first, kit::anchor::TopLeft,
                            {20 + tabWidth * float(i) + 4, -kTabsTop}, {tabWidth - 8, kTabHeight});
        b.label->fontSize = 30;
        tabs.push_back({page, b.image});
    }
    // A second loop, because each listener keeps its own copy of tabs; copied during the first
    // loop, it would lack the tabs still to come.
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* btn = tabs[i].face->gameObject()->GetComponent<Pylo::Runtime::PyloButton>();
        btn->onClick.AddListener([tabs, i] { ShowTab(tabs, i); });
    }
    for (size_t i = 0; i < tabs.size(); ++i) {
        // The pages are all built switched on and the others are hidden only now. ShowTab is not
        // used here, so the first page appears without the pop-in.
        tabs[i].page->SetActive(i == 0);
        tabs[i].face->SetSprite(i == 0 ? A::ui::kBtnGreen : A::ui::kBtnBlue);
    }
}

}  // namespace content
