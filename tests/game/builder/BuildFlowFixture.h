// A build scene made by hand: the save store with the shipped catalogues, a
// monster template whose six parts record their choice, the build screen
// with its six step panels and picker items, the result screen with two
// short clips, the screen manager, and the phone services with the ad
// manager (a simulated network that always fills).
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/ui/UICanvas.h"
#include "game/builder/CharacterController.h"
#include "game/builder/GameManager.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "game/builder/ScreenInGameRandomMode.h"
#include "game/builder/StepAcc.h"
#include "game/builder/StepBody.h"
#include "game/builder/StepDance.h"
#include "game/builder/StepEye.h"
#include "game/builder/StepHead.h"
#include "game/builder/StepMouth.h"
#include "game/core/UIManager.h"
#include "game/data/UserData.h"
#include "game/rewards/ScreenComplete.h"
#include "tests/game/StoreFixture.h"
#include "tests/game/ads/ServiceFixture.h"

namespace flowtest {

// A part that keeps the choice and puts itself at a place that depends on it,
// so the stored record shows both.
class RecordingPart : public PartBase {
public:
    void Init() override { index = 0; }
    void GenItem(int i) override {
        index = i;
        transform().SetLocalPosition({0.1f * static_cast<float>(part), 0.5f, 0});
    }
    void OnDonePart() override { ++dones; }
    int dones = 0;
};

class BuildFlowTest : public gametest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::InstallEngineHooks();
        UserData::IsMixRandomMode = false;
        gametest::LoadShippedCatalogues(cats);
        engine::Prefabs::Register("TestCharacter", [](engine::Object* parent) {
            engine::Object* root = engine::Object::Create("Character", parent);
            auto* cc = root->AddComponent<CharacterController>();
            cc->objVisual = engine::Object::Create("Visual", root);
            for (int k = 0; k < 6; ++k) {
                engine::Object* o = engine::Object::Create("Part" + std::to_string(k), cc->objVisual.Get());
                auto* p = o->AddComponent<RecordingPart>();
                p->part = static_cast<step>(k);
                cc->partBases.push_back(p);
            }
            return root;
        });
        engine::Prefabs::Register("TestItemIcon", [](engine::Object* parent) {
            engine::Object* root = engine::Object::Create("ItemIcon", parent);
            auto* item = root->AddComponent<ItemIcon>();
            item->tfChild = engine::Object::Create("tfChild", root);
            auto mk = [&](const char* n) { return engine::Object::Create(n, item->tfChild.Get()); };
            item->normalBg = mk("normalBg");
            item->goSelect = mk("goSelect");
            item->goBGEmpty = mk("goBGEmpty");
            item->goLock = mk("goLock");
            item->goAds = mk("goAds");
            item->goCoin = mk("goCoin");
            item->goBattle = mk("goBattle");
            item->tmpCoin = mk("tmpCoin")->AddComponent<engine::Text>();
            return root;
        });
    }

    // The scene; `ads` starts the services and a filled ad manager first.
    void Boot(bool withAds = true) {
        if (withAds) {
            StartServices();
            engine::PlayerPrefs::SetInt("done_ads", 1);
            ReadyAds();
        }
        auto& w = engine::World::Get();
        w.BeginBatch();
        AddStore();

        engine::Object* g = engine::Object::Create("GameManager");
        gm = g->AddComponent<GameManager>();
        gm->Tfcharacter = engine::Prefabs::Find("TestCharacter");

        engine::Object* canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::UICanvas>();
        UserData::IsMixRandomMode = randomMode;
        engine::Object* s = engine::Object::Create("ScreenInGame", canvas);
        if (randomMode) {
            auto* r = s->AddComponent<ScreenInGameRandomMode>();
            r->btnMakePart = engine::Object::Create("btnMakePart", s)->AddComponent<Pylo::Runtime::PyloButton>();
            r->dice = engine::Object::Create("dice", s);
            r->tfSelectMusic = engine::Object::Create("tfSelectMusic", s);
            r->tfTutorialEyes = engine::Object::Create("tfTutorialEyes", s);
            r->tfTutorialMouth = engine::Object::Create("tfTutorialMouth", s);
            r->tfTutorialAcc = engine::Object::Create("tfTutorialAcc", s);
            screen = r;
        } else {
            screen = s->AddComponent<ScreenInGame>();
        }
        WireScreen(s);
        screen->pointer = engine::Object::Create("pointer", s);
        screen->pointer2 = engine::Object::Create("pointer2", s);
        screen->tfNotification = engine::Object::Create("tfNotification", s);
        screen->tfNotificationBattle = engine::Object::Create("tfNotificationBattle", s);
        for (auto* n : {screen->tfNotification.Get(), screen->tfNotificationBattle.Get()})
            n->transform().SetLocalScale({1, 0, 1});  // closed at rest
        AddSteps(s);

        engine::Object* c = engine::Object::Create("ScreenComplete", canvas);
        result = c->AddComponent<ScreenComplete>();
        result->cvGroup = c->AddComponent<engine::CanvasGroup>();
        result->panelResult = engine::Object::Create("panelResult", c)->AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < 3; ++i) result->objBgs.push_back(engine::Object::Create("bg", c));
        for (int i = 0; i < 5; ++i) {
            engine::Object* star = engine::Object::Create("star", c);
            engine::Object::Create("img", star);
            result->objStarRarity.push_back(star);
            result->objRarity.push_back(engine::Object::Create("badge", c));
        }
        AddIntro(result, c, 2);
        AddScreenManager(result);
        w.EndBatch();
        Run(0.1);
    }

    // The parts of a scene both build modes share, made inside Boot's batch.
    void AddStore() {
        const gametest::StoreRecords s = gametest::AddStore(cats);
        dm = s.dm;
        user = s.user;
    }
    // The build screen's own fields on its object `s`.
    void WireScreen(engine::Object* s) {
        screen->cvGroup = s->AddComponent<engine::CanvasGroup>();
        screen->tfItem = engine::Prefabs::Find("TestItemIcon");
        screen->tfBtnNext = engine::Object::Create("tfBtnNext", s);
        screen->tfBtnDone = engine::Object::Create("tfBtnDone", s);
        screen->tfTutorial = engine::Object::Create("tfTutorial", s);
    }
    void AddSteps(engine::Object* s) {
        AddStep<StepHead>("StepHead", s);
        AddStep<StepEye>("StepEye", s);
        AddStep<StepMouth>("StepMouth", s);
        AddStep<StepAcc>("StepAcc", s);
        AddStep<StepBody>("StepBody", s);
        AddStep<StepDance>("StepDance", s);
    }
    // The result's intro player on `c` with `clips` clips of 1 s, the first one chosen.
    static void AddIntro(ResultScreenBase* r, engine::Object* c, int clips) {
        engine::Object* v = engine::Object::Create("videoPlayerIntro", c);
        v->AddComponent<engine::Image>();
        r->videoPlayerIntro = v->AddComponent<engine::VideoPlayer>();
        for (int i = 0; i < clips; ++i) {
            auto clip = std::make_shared<engine::VideoClip>();
            clip->name = "clip" + std::to_string(i);
            clip->length = 1.0f;
            clip->width = clip->height = 8;
            r->videoIntros.push_back(clip);
        }
        r->introClip = clips > 0 ? r->videoIntros[0] : nullptr;
    }
    // The screen manager over the build screen, shown first, and its result.
    void AddScreenManager(ScreenBase* resultScreen) {
        engine::Object* u = engine::Object::Create("UIManager");
        ui = u->AddComponent<UIManager>();
        ui->arrScreens = {screen, resultScreen};
        ui->targetShowScreen = screen;
    }

    template <class T>
    void AddStep(const char* name, engine::Object* parent) {
        engine::Object* o = engine::Object::Create(name, parent);
        auto* st = o->AddComponent<T>();
        st->screen = parent;
        st->canvasGroup = o->AddComponent<engine::CanvasGroup>();
        st->container = engine::Object::Create("container", o);
        screen->steps.push_back(st);
    }

    StepBase* Step(int i) { return screen->steps[i].Get(); }
    ItemIcon* Item(int stepIndex, int i) { return Step(stepIndex)->itemIcons.at(i).Get(); }
    RecordingPart* Part(step s) {
        return dynamic_cast<RecordingPart*>(gm->character->FindPart(s));
    }
    // Picks item i in the running step and presses next (done on the last).
    void PickAndGo(int i) {
        const int s = screen->index;
        Item(s, i)->OnButtonSelectClick();
        Run(0.6);
        if (s + 1 < static_cast<int>(screen->steps.size())) screen->OnButtonNextClick();
        else screen->OnButtonDoneClick();
        Run(0.7);
    }
    // A whole build with these picks; the result's delayed part has run after it.
    void Build(const std::array<int, 6>& picks) {
        for (int p : picks) PickAndGo(p);
        Run(0.5);
    }
    size_t Collection() { return user->GetCharacterSaveData().size(); }

    bool randomMode = false;  // Boot makes the random build's screen
    CatalogueSet cats;
    DataManager* dm = nullptr;
    DataUser* user = nullptr;
    GameManager* gm = nullptr;
    ScreenInGame* screen = nullptr;
    ScreenComplete* result = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace flowtest
