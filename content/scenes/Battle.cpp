// Sections: layout, bar, fighters, targets and notes, banners, scene (the
// reward track is built in BattleRewards.cpp).
#include "content/scenes/Battle.h"

#include <string>

#include <fmt/format.h>

#include "content/art/ArtNames.h"
#include "content/audio/Sounds.h"
#include "content/scenes/BattleRewards.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/HeadCardFigure.h"
#include "content/scenes/Home.h"
#include "content/scenes/SceneFrame.h"
#include "content/scenes/SceneStore.h"
#include "content/scenes/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/battle/Battle.h"
#include "game/core/BottomAdClearance.h"
#include "game/core/ScreenLoading.h"
#include "game/data/CatalogueLoader.h"
#include "game/mixbeat/CharacterHeadCard.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Color;
using engine::Object;
using engine::Vec2;

namespace {

// ---- layout -------------------------------------------------------------------------
// Canvas units from the top of the screen. Both sides stand above the band
// the bottom MREC takes at the start (it reaches up to about y 1110 with its
// close button), so no fighter is ever under an ad.

constexpr float kBarY = 190;               // centre of the tug-of-war bar
constexpr float kRivalFeet = 575;          // middle rival's feet
constexpr float kPlayerFeet = 1105;        // middle player's feet
constexpr float kPitch = 146;              // between fighters
constexpr float kArc = 40;                 // the outer fighters stand this much further back
constexpr float kFigureScale = 0.2f;
constexpr float kBelowFeet = 125;          // figure units under the feet inside the figure box
constexpr float kRivalTargets = 700, kPlayerTargets = 800;  // where each side's notes land
constexpr float kTargetPitch = 190;

float FighterX(int i) { return (static_cast<float>(i) - 3) * kPitch; }
float FeetY(float middle, int i) {
    const float t = FighterX(i) / (kPitch * 3);
    return middle - kArc * t * t;
}


// ---- bar --------------------------------------------------------------------------------

void BuildBar(Object* root, Battle* battle) {
    Object* bar = k::Node("Bar", root, k::anchor::Top, {0, -kBarY + 48}, {960, 96});
    k::Picture("Frame", bar, A::kBattleBarFrame, k::anchor::Fill, {}, {});
    k::Stretch(bar->children().back().get());
    // The rivals' part fills 0.8 - 0.6 x the player's, so it is drawn a
    // quarter longer, from the bar's right end, under the player's part: the
    // two meet at every position the bar takes (5 to 95) with no gap, and
    // it never reaches past the left end.
    constexpr float kTrack = 920, kRivalTrack = kTrack * 1.25f;
    engine::Image* rival = k::Filled("imgBgProgress", bar, A::kBattleBarRival, k::anchor::Centre,
                                     {(kTrack - kRivalTrack) * 0.5f, -2}, {kRivalTrack, 60}, 0.5f,
                                     engine::FillMethod::Horizontal);
    rival->fillOrigin = 1;  // from the right: the rivals' end
    rival->raycastTarget = false;
    engine::Image* mine = k::Filled("imgFIllProgress", bar, A::kBattleBarMine, k::anchor::Centre, {0, -2}, {kTrack, 60},
                                    0.5f, engine::FillMethod::Horizontal);
    mine->raycastTarget = false;
    battle->imgBgProgress = rival;
    battle->imgFIllProgress = mine;
    // The two ends name the sides, on the bar itself.
    k::Label("You", bar, "YOU", 40, k::anchor::Left, {40, -2}, {200, 56})->alignment = engine::TextAlign::Left;
    k::Label("Rivals", bar, "RIVALS", 40, k::anchor::Right, {-40, -2}, {240, 56})->alignment =
        engine::TextAlign::Right;
}

// ---- fighters ---------------------------------------------------------------------------

void BuildSide(Object* root, Battle* battle, bool isPlayer) {
    Object* side = k::Node(isPlayer ? "PlayerSide" : "RivalSide", root, k::anchor::Fill, {}, {});
    for (int i = 0; i < Battle::kFighters; ++i) {
        const float feet = FeetY(isPlayer ? kPlayerFeet : kRivalFeet, i);
        Object* spot = k::Node(fmt::format("{}[{}]", isPlayer ? "Player" : "Rival", i), side, k::anchor::Top,
                               {FighterX(i), -feet}, {0, 0});
        k::Picture("Spot", spot, A::kMixSpot, k::anchor::Centre, {0, -8}, {170, 68})->color =
            isPlayer ? Color::Hex(0x9CC3FF) : Color::Hex(0xFFB3C8);
        CharacterHeadCard* figure = BuildHeadCardFigure(spot, kFigureScale);
        k::RectOf(figure->gameObject())->SetAnchoredPosition({0, -kBelowFeet * kFigureScale});
        (isPlayer ? battle->playerSoundBase : battle->opponentSoundBase).push_back(figure);
    }
}

// ---- targets and notes -------------------------------------------------------------------

void BuildTargets(Object* root, Battle* battle) {
    Object* targets = k::Node("Targets", root, k::anchor::Fill, {}, {});
    for (int side = 0; side < 2; ++side) {
        const bool isPlayer = side == 1;
        for (int i = 0; i < Battle::kTargets; ++i) {
            const float x = (static_cast<float>(i) - 2) * kTargetPitch + (isPlayer ? 40.f : -40.f);
            engine::Image* t = k::Picture(fmt::format("{}[{}]", isPlayer ? "targetNotePlayers" : "targetNoteOpponent", i),
                                       targets, A::kBattleTarget, k::anchor::Top,
                                       {x, -(isPlayer ? kPlayerTargets : kRivalTargets) + 60}, {120, 120});
            t->color = isPlayer ? Color{0.7f, 0.82f, 1, 0.8f} : Color{1, 0.75f, 0.85f, 0.8f};
            (isPlayer ? battle->targetNotePlayers : battle->targetNoteOpponent).push_back(k::RectOf(t->gameObject()));
        }
    }
}

Object* BuildNote(Object* parent) {
    engine::Image* note = k::Image("Note", parent, A::Note(0), k::anchor::BottomLeft, {}, {84, 84});
    k::RectOf(note->gameObject())->SetPivot({0.5f, 0.5f});
    note->raycastTarget = false;
    note->gameObject()->SetActive(false);
    return note->gameObject();
}

// ---- banners -------------------------------------------------------------------------------

engine::Object* BuildBanner(Object* root, bool win, Battle* battle) {
    Object* group = k::Node(win ? "objWin" : "objLose", root, k::anchor::Fill, {}, {});
    k::Veil("Veil", group)->color = Color{0, 0, 0, 0.45f};
    Object* pop = k::Node("Banner", group, k::anchor::Top, {0, -360}, {900, 620});
    k::Picture("Ribbon", pop, win ? A::kBattleWin : A::kBattleLose, k::anchor::Top, {}, {900, 420});
    engine::Text* line = k::Label("Message", pop, win ? "Your stage rocked the floor!" : "The rivals took this one...",
                                  46, k::anchor::Top, {0, -420}, {860, 80});
    line->color = win ? Color::Hex(0xFFF1A8) : Color::Hex(0xD8D8E8);
    k::ButtonParts next = k::TextButton(win ? "btnContinueWin" : "btnContinueLose", pop, win ? A::kBtnGreen : A::kBtnBlue,
                                        "CONTINUE", k::anchor::Top, {0, -520}, {520, 150});
    next.label->fontSize = 60;
    (win ? battle->btnContinueWin : battle->btnContinueLose) = next.button;
    group->SetActive(false);
    return group;
}

}  // namespace

// ---- scene ---------------------------------------------------------------------------------

void BuildBattle(engine::Scene&) {
    AddSceneStore();
    AddAudioManager(nullptr);
    Object* root = MenuCanvas(A::kBgBattle);

    Object* battleObj = k::Node("Battle", root, k::anchor::Fill, {}, {});
    auto* battle = battleObj->AddComponent<Battle>();
    if (const CatalogueSet* cats = CatalogueLoader::Loaded(); cats && cats->battle) {
        for (const BattleTrack& t : cats->battle->tracks) {
            battle->danceSounds.push_back(Sounds::Get(t.sound));
            battle->danceNames.push_back(t.dance);
        }
        battle->sprNotes = cats->battle->notes;
    }
    for (int side = 0; side < 2; ++side) {
        Object* o = Object::Create(side == 0 ? "playerAS" : "enemyAS", battleObj);
        auto* src = o->AddComponent<engine::AudioSource>();
        src->SetLoop(false);  // the battle restarts each loop with its dance
        src->SetVolume(0.8f);
        (side == 0 ? battle->playerAS : battle->enemyAS) = src;
    }

    BuildBar(root, battle);
    BuildTargets(root, battle);
    BuildSide(root, battle, false);
    BuildSide(root, battle, true);
    Object* spawner = k::Node("spawner", root, k::anchor::Fill, {}, {});
    battle->spawner = k::RectOf(spawner);
    battle->noteTemplate = engine::Prefabs::Register("BattleNote", BuildNote);

    battle->objWin = BuildBanner(root, true, battle);
    battle->objLose = BuildBanner(root, false, battle);
    BuildRewardTrack(root);
    BuildOpenBox(root);

    ScreenLoading* loading = BuildScreenLoading(root);
    AddUIManager({loading});
}

}  // namespace content
