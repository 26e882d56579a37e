// The two-monster build scene made by hand: the build flow's save store,
// recording monster template and picker items, a camera, the two stage
// slots with their pads, the manager, the battle build screen with its six
// steps and the result screen with two short clips, under the screen manager.
#pragma once

#include <array>

#include "engine/physics/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/MonsterBattleGameManager.h"
#include "game/battle/ScreenComplete_MonsterBattleMode.h"
#include "game/battle/ScreenInGame_MonsterBattleMode.h"
#include "tests/game/builder/BuildFlowFixture.h"

namespace battletest {

class MonsterBattleTest : public flowtest::BuildFlowTest {
protected:
    void BootBattle(int clips = 2) {
        auto& w = engine::World::Get();
        w.BeginBatch();
        AddStore();

        engine::Object* camObj = engine::Object::Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<engine::Camera>();

        engine::Object* g = engine::Object::Create("MonsterBattleGameManager");
        battle = g->AddComponent<MonsterBattleGameManager>();
        battle->Tfcharacter = engine::Prefabs::Find("TestCharacter");
        for (int k = 1; k <= 2; ++k) {
            engine::Object* mark = engine::Object::Create("slot" + std::to_string(k));
            mark->transform().SetPosition({k == 1 ? -2.0f : 2.0f, -1, 0});
            (k == 1 ? battle->slot1 : battle->slot2) = mark;
        }

        engine::Object* canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::UICanvas>();
        engine::Object* s = engine::Object::Create("ScreenInGame_MonsterBattleMode", canvas);
        screenBattle = s->AddComponent<ScreenInGame_MonsterBattleMode>();
        screen = screenBattle;
        WireScreen(s);
        auto button = [s](const char* name) {
            return engine::Object::Create(name, s)->AddComponent<Pylo::Runtime::PyloButton>();
        };
        screenBattle->btnHome = button("btnHome");
        screenBattle->btnBack = button("btnBack");
        for (int k = 1; k <= 2; ++k) {
            engine::Object* pad = engine::Object::Create("btnAddSlot" + std::to_string(k));
            pad->transform().SetPosition({k == 1 ? -2.0f : 2.0f, 2, 0});
            (k == 1 ? screenBattle->btnAddSlot1 : screenBattle->btnAddSlot2) = pad->AddComponent<AddSlotBtn>();
        }
        AddSteps(s);

        engine::Object* c = engine::Object::Create("ScreenComplete_MonsterBattleMode", canvas);
        resultBattle = c->AddComponent<ScreenComplete_MonsterBattleMode>();
        resultBattle->cvGroup = c->AddComponent<engine::CanvasGroup>();
        resultBattle->panelResult = engine::Object::Create("panelResult", c)->AddComponent<engine::CanvasGroup>();
        resultBattle->moneySlot1Tmp = engine::Object::Create("moneySlot1Tmp", c)->AddComponent<engine::Text>();
        resultBattle->moneySlot2Tmp = engine::Object::Create("moneySlot2Tmp", c)->AddComponent<engine::Text>();
        resultBattle->congratText = engine::Object::Create("congratText", c);
        AddIntro(resultBattle, c, clips);
        AddScreenManager(resultBattle);
        w.EndBatch();
        Run(0.1);
    }

    // Opens a slot and builds its monster with these picks up to the dance
    // pick; the second monster is then finished with done.
    void BuildSlot(int slot, const std::array<int, 6>& picks) {
        screenBattle->OnClickSlot(slot);
        Run(1.2);
        for (int i = 0; i < 6; ++i) {
            Item(screen->index, picks[i])->OnButtonSelectClick();
            Run(0.6);
            if (i < 5) {
                screen->OnButtonNextClick();
                Run(0.7);
            }
        }
    }
    // Both slots built (slot 2 first, back between them) and done pressed.
    void BuildPair(const std::array<int, 6>& slot1, const std::array<int, 6>& slot2) {
        BuildSlot(2, slot2);
        screenBattle->OnButtonBackClick();
        Run(1.2);
        BuildSlot(1, slot1);
        screenBattle->OnButtonDoneClick();
    }
    // A run whose result has `clips` intro clips, built to its end (two
    // cards more), then the next intro drawn as on leaving the result.
    void RunWithClips(int clips, const std::array<int, 6>& slot1, const std::array<int, 6>& slot2) {
        BootBattle(clips);
        const size_t before = Collection();
        BuildPair(slot1, slot2);
        Run(3.0 + ScreenComplete_MonsterBattleMode::kRollSeconds);
        EXPECT_EQ(Collection(), before + 2);
        EXPECT_FALSE(resultBattle->IsRolling());
        resultBattle->RandomVideoIntro();
    }

    engine::Camera* cam = nullptr;
    MonsterBattleGameManager* battle = nullptr;
    ScreenInGame_MonsterBattleMode* screenBattle = nullptr;
    ScreenComplete_MonsterBattleMode* resultBattle = nullptr;
};

}  // namespace battletest
