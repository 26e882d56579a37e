// Sections: panels, scene.
#include "content/scenes/Story.h"

#include <string>
#include <vector>

#include "content/art/ArtNames.h"
#include "content/audio/Sounds.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/Home.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/AudioManager.h"
#include "game/core/ScreenLoading.h"
#include "game/home/StoryController.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- panels -------------------------------------------------------------------

struct Cast {
    // Filled by position: {3, 2, 4, 3, {-230, -40}, 300} is head 3, body 2, eyes 4, mouth 3,
    // standing left of and a little below the scene's centre, 300 canvas units wide.
    int head, body, eyes, mouth;
    Vec2 at;
    float size;
};
// One comic page; sky is a 0xRRGGBB tint for the scene card, and notes adds the five floating
// notes.
struct Page {
    const char* caption;
    unsigned sky;
    std::vector<Cast> cast;
    bool notes;
};

// Pages in story order. A monster that returns on a later page repeats the same four part numbers,
// such as 5, 4, 2, 5 on the last three pages, so change them together or it will look like another
// monster.
const Page kPages[] = {
    {"Far away, each monster danced alone.", 0x3B3A7A,
     {{3, 2, 4, 3, {-230, -40}, 300}, {11, 7, 9, 6, {240, 60}, 240}}, false},
    {"One night, a beat came over the hills...", 0x5A3D8A, {{5, 4, 2, 5, {0, -80}, 340}}, true},
    {"They followed it, dancing all the way.", 0x7A4A9A,
     {{3, 2, 4, 3, {-300, -60}, 220}, {5, 4, 2, 5, {0, -20}, 240}, {11, 7, 9, 6, {300, -60}, 220}}, true},
    {"And the party began!", 0xC8507A,
     {{3, 2, 4, 3, {-320, -90}, 210}, {8, 10, 7, 2, {-110, -40}, 230}, {5, 4, 2, 5, {110, -40}, 230},
      {11, 7, 9, 6, {320, -90}, 210}},
     true},
};

// A monster as the comic draws it: its head on its body, bobbing.
void Monster(Object* panel, const Cast& c, int i) {
    Object* m = k::Node("Monster[" + std::to_string(i) + "]", panel, k::anchor::Centre, c.at, {c.size, c.size * 1.6f});
    // Body, head, eyes and mouth are added in that order so that the face lies over the head and
    // the head over the body.
    k::Picture("Body", m, art::PartIconName(art::PartKind::Body, c.body), k::anchor::Centre, {0, -c.size * 0.35f},
               {c.size, c.size});
    // The face parts sit where they do on a built monster's 512 px head.
    const float px = c.size * 0.95f / art::kHeadBox.w;  // canvas units per head pixel
    // For size 300 the head is 285 wide and centred 114 above the node's middle, while the body's
    // centre is 105 below it.
    const Vec2 head{0, c.size * 0.38f};
    k::Picture("Head", m, art::PartName(art::PartKind::Head, c.head), k::anchor::Centre, head,
               {c.size * 0.95f, c.size * 0.95f});
    // Anchors count pixels down from the head picture's top, so 256 minus the anchor is the height
    // above its centre, and px scales that to canvas units. An anchor below the middle gives a
    // negative offset.
    k::Picture("Eyes", m, art::PartName(art::PartKind::Eyes, c.eyes), k::anchor::Centre,
               head + Vec2{0, (256 - art::kEyesAnchor.y) * px}, {art::kEyesBox.w * px, art::kEyesBox.h * px});
    k::Picture("Mouth", m, art::PartName(art::PartKind::Mouth, c.mouth), k::anchor::Centre,
               head + Vec2{0, (256 - art::kMouthAnchor.y) * px}, {art::kMouthBox.w * px, art::kMouthBox.h * px});
    // Each monster takes 0.07 s longer per bob than the one before (0.45, 0.52, 0.59...), so the
    // group drifts out of step. The link ties the endless tween to the monster's object.
    engine::DOAnchorPos(k::RectOf(m), c.at + Vec2{0, 24}, 0.45f + 0.07f * float(i))
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetLink(m);
}

// Builds one page and returns it hidden. Its images all let touches through, because the button
// that turns the page lies behind the panels.
Object* Panel(Object* parent, const Page& p, int index) {
    // A bold comic frame: dark outline card, the scene inside, the caption box.
    engine::Image* frame = k::Sliced("Panel[" + std::to_string(index) + "]", parent, A::kCard, k::anchor::Centre,
                                     {0, 80}, {960, 1240});
    frame->color = Color::Hex(0x2B2140);
    frame->raycastTarget = false;
    Object* f = frame->gameObject();
    // Measured from the frame's centre, the scene spans -440 to 560 and the caption box below
    // spans -596 to -446, which leaves a gap of 6 between them.
    engine::Image* sky = k::Sliced("Scene", f, A::kCard, k::anchor::Centre, {0, 60}, {900, 1000});
    sky->color = Color::Hex(p.sky);
    sky->raycastTarget = false;
    engine::Image* rays = k::Picture("Rays", sky->gameObject(), A::kRays, k::anchor::Centre, {0, 0}, {900, 900});
    rays->color = Color{1, 1, 1, 0.25f};
    if (p.notes)
        for (int n = 0; n < 5; ++n) {
            // Five notes from x -340 to 340 in steps of 170, with odd ones 40 lower: 330, 290,
            // 330, 290, 330.
            const Vec2 at{-340.0f + 170.0f * float(n), 330.0f - 40.0f * float(n % 2)};
            engine::Image* note = k::Picture("Note", sky->gameObject(), A::Note(n), k::anchor::Centre, at, {96, 96});
            engine::DOAnchorPos(k::RectOf(note->gameObject()), at + Vec2{0, 40}, 0.6f + 0.1f * float(n))
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .SetLink(note);
        }
    int i = 0;
    for (const Cast& c : p.cast) Monster(sky->gameObject(), c, i++);
    engine::Image* box = k::Sliced("CaptionBox", f, A::kCard, k::anchor::Bottom, {0, 24}, {900, 150});
    box->color = Color::Hex(0xFFF6E8);
    box->raycastTarget = false;
    engine::Text* t = k::Label("Caption", box->gameObject(), p.caption, 52, k::anchor::Centre, {}, {840, 120});
    t->color = Color::Hex(0x2B2140);
    t->outlineWidth = 0;
    // Pages start hidden; the controller receives them through story->panels.
    f->SetActive(false);
    return f;
}

}  // namespace

// ---- scene ------------------------------------------------------------------------

std::vector<std::string> StoryScenePictures() {
    // Must name what Panel and Monster draw, with the same name functions and the same five notes,
    // or a picture is left to be made when the scene opens. The background comes first as the
    // biggest.
    std::vector<std::string> out{A::Background(1), A::kRays, A::kCard, A::kSplash, A::kBtnHome, A::kBtnOrange};
    for (int n = 0; n < 5; ++n) out.push_back(A::Note(n));
    for (const Page& p : kPages)
        for (const Cast& c : p.cast) {
            // Monsters seen on several pages add their names again; the list is not made unique
            // here.
            out.push_back(art::PartIconName(art::PartKind::Body, c.body));
            out.push_back(art::PartName(art::PartKind::Head, c.head));
            out.push_back(art::PartName(art::PartKind::Eyes, c.eyes));
            out.push_back(art::PartName(art::PartKind::Mouth, c.mouth));
        }
    return out;
}

// Builds the store and audio before the controller, then the page button, panels, hint, corner
// buttons and loading screen. That order matters on the canvas: later children lie over earlier
// ones.
void BuildStory(engine::Scene&) {
    AddSceneStore();
    AddAudioManager(nullptr);
    Object* root = MenuCanvas(A::Background(1));
    auto* story = root->AddComponent<StoryController>();

    // The whole page turns the story on.
    k::ButtonParts page = k::ButtonFace("btnNext", root, A::kVeil, k::anchor::Fill, {}, {});
    // ButtonFace raised the empty size to 120 by 120, which under Fill anchors means growth beyond
    // the parent; stretching again makes the face match the canvas exactly.
    k::Stretch(page.object);
    // Fully transparent, yet still the surface that catches taps.
    page.image->color = Color{0, 0, 0, 0};
    k::AddButton(page);
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i) story->panels.push_back(Panel(root, kPages[i], i));
    engine::Text* hint = k::Label("TapHint", root, "Tap to go on", 40, k::anchor::Bottom, {0, 200}, {600, 70});
    engine::DOFade(hint, 0.35f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo).SetLink(hint);
    // Home and skip come after the page button, so they take their own taps instead of turning the
    // page. Both call OnSkip.
    k::ButtonParts home = k::RoundButton("btnHome", root, A::kBtnHome, k::anchor::TopLeft,
                                         {k::kSafeMargin, -k::kSafeTop + 20});
    k::ButtonParts skip = k::TextButton("btnSkip", root, A::kBtnOrange, "SKIP", k::anchor::TopRight,
                                        {-k::kSafeMargin, -k::kSafeTop + 20}, {260, 130});
    // The listeners hold a Ref and test it on each click, so a click that comes after the
    // controller is gone does nothing.
    engine::Ref<StoryController> ref = story;
    page.button->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->OnTap();
    });
    home.button->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->OnSkip();
    });
    skip.button->onClick.AddListener([ref] {
        if (auto* s = ref.Get()) s->OnSkip();
    });
    // SceneList names the same sound to be decoded ahead; change both together.
    story->music = Sounds::Get("BG_music_story");

    // Added last so that it lies over the pages and buttons.
    ScreenLoading* loading = BuildScreenLoading(root);
    AddUIManager({loading});
}

}  // namespace content
