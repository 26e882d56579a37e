// A small beat-mixing stage built by code: the store with the shipped
// catalogues, a theme with its slots (each with a monster and its audio
// source), the card template, the mode panel and the message panels, with
// the mixer following the frame clock as in a headless run. Dance clips are
// stand-ins exactly one loop long, one constant level per clip name.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UICanvas.h"
#include "game/ads/AdsBreakPanel.h"
#include "game/builder/Dance.h"
#include "game/core/PyloButton.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/PartData.h"
#include "game/data/UserData.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/GameMixBeatPanel.h"
#include "game/mixbeat/PanelMess7Monster.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/SoundSlotTheme.h"
#include "game/mixbeat/ThemeManager.h"
#include "game/mixbeat/UnlockBattlePanel.h"
#include "tests/game/StandIns.h"
#include "tests/game/StoreFixture.h"

namespace mixtest {

constexpr int64_t kLoop = 230976;  // 4.812 s at 48 kHz

// Tests set their flags, call Stage (after Store if they need to edit the monsters' records), then
// Drop cards and let frames pass. The plain pointers below belong to the latest Stage call, which
// overwrites them; don't keep old copies across a second stage.
class MixbeatTest : public gametest::StoreTest {
protected:
    void SetUp() override {
        LoadCatalogues();
        AddStandIns();
        // These flags describe a returning player, so no first drop, tutorial or message gets in
        // the way. Tests of the first visit change them before Stage.
        UserData::SetIsFirstOpenMixBeat(false);
        UserData::SetIsDoneTutorial(true);
        UserData::SetDaOpenMess7Monster(true);
    }

    // The dances' clips come from the test's own tones.
    void AddStandIns() {
        gametest::MakeStandIns<gametest::BuildStandIns>("BuildStandIns")->clip = [this](const std::string& name) {
            return Clip(name);
        };
    }
    engine::ClipPtr Clip(const std::string& name) {
        auto& c = clips[name];
        // The lookup has already inserted the new name, so size() counts it: the first clip gets
        // 0.002, the 49th 0.050, the 50th 0.001, and then the levels repeat. They are low enough
        // that seven clips at full level add up to 0.35 at most, well below clipping.
        if (!c) {
            const float level = 0.001f * static_cast<float>(1 + clips.size() % 50);
            c = engine::AudioClip::Create(name, 1, std::vector<float>(kLoop, level));
        }
        return c;
    }

    // Each new world has the stand-ins and the mixer following the clock.
    void WorldReady() override {
        AddStandIns();
        // Unscaled time keeps the mixer running when a test sets the time scale to 0. Without this
        // hook Now() would stand still and loops that wait on it would not end.
        engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                     [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
    }
    // The store; the player then owns `monsters` monsters (copies of the first built-in).
    void Store(size_t monsters) {
        NewWorldWithStore();
        auto& all = user->GetCharacterSaveData();
        ASSERT_FALSE(all.empty());
        // Copied by value before the list changes size, because shrinking it to zero destroys the
        // record that it came from.
        const CharacterData first = *all.front().characterData;
        if (monsters < all.size()) all.resize(monsters);
        while (all.size() < monsters) {
            CharacterSaveData c;
            // A CharacterData of its own for each added monster lets a test change one card's
            // dance without changing the others.
            c.characterData = std::make_shared<CharacterData>(first);
            all.push_back(c);
        }
    }

    // The theme with `slotCount` slots side by side, and what it talks to.
    void Stage(size_t monsters, int slotCount = 7) {
        // An existing store is kept, with `monsters` then ignored, so a test can call Store, edit
        // the records and stage them. To stage again from scratch, a test first sets dm to
        // nullptr.
        if (!dm) Store(monsters);
        auto& w = engine::World::Get();
        // The theme gets its slots, grid, buttons and templates inside the batch, ahead of the
        // three frames after which it has to report that it started.
        w.BeginBatch();
        engine::Object* canvas = Obj("Canvas");
        canvas->AddComponent<engine::UICanvas>();
        engine::Object* themeObj = Obj("ThemeManager", canvas);
        theme = themeObj->AddComponent<ThemeManager>();
        for (int i = 0; i < slotCount; ++i) theme->slots.push_back(Slot(themeObj, i));
        engine::Object* grid = Obj("Grid", themeObj);
        theme->_transSpawnButton = grid;
        engine::Object* tut = Obj("_tutorial", themeObj);
        tut->SetActive(false);
        theme->_tutorial = tut->GetComponent<engine::RectTransform>();
        theme->btnBattle = Obj("btnBattle", themeObj)->AddComponent<Pylo::Runtime::PyloButton>();
        theme->objMaskBattle = Obj("objMaskBattle", themeObj);
        // The template is a function that builds a fresh card under the given parent. The card
        // rests 1300 units below the row of slots, so at home it overlaps none of them.
        theme->soundButtonTemplate = engine::Prefabs::Register("SoundButtonUI", [](engine::Object* parent) {
            engine::Object* root = Obj("SoundButtonUI", parent);
            auto* card = root->AddComponent<SoundButtonUI>();
            engine::Object* drag = Obj("rectDrag", root);
            auto* r = drag->GetComponent<engine::RectTransform>();
            r->SetSizeDelta({100, 100});
            r->SetAnchoredPosition({0, -800});
            card->rectDrag = r;
            card->objDisable = Obj("objDisable", drag);
            return root;
        });
        // Fills up the grid when there are fewer than eight monsters.
        theme->emptyCellTemplate = engine::Prefabs::Register("EmptyCell", [](engine::Object* parent) {
            return Obj("EmptyCell", parent);
        });

        panel = Panel<GameMixBeatPanel>("GameMixBeatPanel", canvas);
        panel->imgFillReplay = Obj("imgFillReplay", panel->gameObject())->AddComponent<engine::Image>();
        breakPanel = Panel<AdsBreakPanel>("AdsBreakPanel", canvas);
        mess = Panel<PanelMess7Monster>("PanelMess7Monster", canvas);
        battlePanel = Panel<UnlockBattlePanel>("UnlockBattlePanel", canvas);
        engine::Object* mgr = engine::Object::Create("GameMixBeatManager");
        mgr->AddComponent<GameMixBeatManager>()->theme = theme;
        w.EndBatch();
        Frames(3);
        ASSERT_TRUE(theme->started());
    }

    // Builds one slot with everything it refers to. Centres are 200 apart, from -600 for slot 0
    // through 0 for slot 3 to 600 for slot 6. With a width of 150 that leaves gaps of 50, so a
    // card 100 wide, centred on one slot, can't touch its neighbour.
    SoundSlotTheme* Slot(engine::Object* parent, int i) {
        engine::Object* root = Obj(("SoundSlotTheme[" + std::to_string(i) + "]").c_str(), parent);
        auto* slot = root->AddComponent<SoundSlotTheme>();
        engine::Object* area = Obj("rectSlot", root);
        auto* r = area->GetComponent<engine::RectTransform>();
        r->SetSizeDelta({150, 300});
        r->SetAnchoredPosition({static_cast<float>(i) * 200.0f - 600, 500});
        slot->rectSlot = r;
        engine::Object* visual = Obj("rectVisualDefault", root);
        visual->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 75});
        slot->rectVisualDefault = visual->GetComponent<engine::RectTransform>();
        engine::Object* soundObj = Obj("SoundBase", root);
        auto* sound = soundObj->AddComponent<SoundBase>();
        sound->m_RectTransform = soundObj->GetComponent<engine::RectTransform>();
        sound->audioSource = soundObj->AddComponent<engine::AudioSource>();
        // Starts inactive, like the mute and delete buttons below: an empty slot shows neither a
        // monster nor its controls.
        soundObj->SetActive(false);
        slot->soundBase = sound;
        engine::Object* buttons = Obj("objButtonParent", root);
        slot->btnMute = Obj("btnMute", buttons)->AddComponent<Pylo::Runtime::PyloButton>();
        slot->btnMuteOther = Obj("btnMuteOther", buttons)->AddComponent<Pylo::Runtime::PyloButton>();
        slot->btnDelete = Obj("btnDelete", buttons)->AddComponent<Pylo::Runtime::PyloButton>();
        buttons->SetActive(false);
        slot->objButtonParent = buttons;
        return slot;
    }

    // Makes a panel that starts out invisible, at alpha 0. T must be a component with a
    // canvasGroup field.
    template <class T>
    static T* Panel(const char* name, engine::Object* parent) {
        engine::Object* o = Obj(name, parent);
        auto* g = o->AddComponent<engine::CanvasGroup>();
        g->alpha = 0;
        auto* p = o->AddComponent<T>();
        p->canvasGroup = g;
        return p;
    }

    // The mixer's position in sample frames. It moves only as the mixer advances, so read right
    // after the first Drop, with no frame in between, it is the frame on which the beat grid
    // begins.
    static int64_t Now() { return engine::Mixer::Shared()->FramesRendered(); }

    // Indices aren't checked here or in card(): a slot index must be below slotCount, a card index
    // below the number of monsters.
    SoundSlotTheme* slot(int i) { return theme->slots[static_cast<size_t>(i)].Get(); }
    SoundButtonUI* card(int i) { return theme->soundButtonUIs[static_cast<size_t>(i)].Get(); }
    engine::AudioSource* source(int i) { return slot(i)->soundBase->audioSource.Get(); }
    // Goes straight to the end of a drag, with no press, movement or overlap test. Tests of the
    // pointer handling have to send the events themselves.
    void Drop(int cardId, int slotId) { card(cardId)->HandlerDragComplete(slot(slotId)); }
    bool Logged(const std::string& text) const { return log.Contains(text); }

    // Kept by name, so a name gives the same clip and level throughout a test, even in a second
    // world.
    std::map<std::string, engine::ClipPtr> clips;
    ThemeManager* theme = nullptr;
    GameMixBeatPanel* panel = nullptr;
    AdsBreakPanel* breakPanel = nullptr;
    PanelMess7Monster* mess = nullptr;
    UnlockBattlePanel* battlePanel = nullptr;
    engine::LogCapture log;
};

}  // namespace mixtest
