// Runs the two-monster build: makes a monster on the stage slot the player
// opened, forwards the steps' choices to it, and at the end plays the
// result screen's intro and stores both monsters (slot 1 first), each worth
// the price its tag settles on. Each slot is built once and the pair is
// stored once, however the taps arrive.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/builder/CharacterController.h"
#include "game/builder/IBuildGame.h"
#include "game/core/MonoSingleton.h"
#include "game/data/step.h"

class ScreenInGame_MonsterBattleMode;

class MonsterBattleGameManager : public Pylo::Runtime::MonoSingleton<MonsterBattleGameManager>, public IBuildGame {
public:
    engine::Prefab Tfcharacter;              // template of the build-time monster
    engine::Ref<engine::Object> slot1, slot2;  // where each slot's monster stands
    engine::Ref<CharacterController> currentCharacter, charSlot1, charSlot2;
    engine::Ref<ScreenInGame_MonsterBattleMode> screen;

    // Below the slot's mark the monster stands, and the camera looks.
    static constexpr float kBelowSlot = 1.5f;
    // The build-time size of a monster, as the step-by-step build has it.
    static constexpr float kBuildScale = 0.7f;

    void Initiate() override {}
    void OnDestroy() override;

    // Makes the monster of slot 1 or 2; another index, or a slot that has
    // its monster already, does nothing.
    void OnInit(int slotIndex);
    engine::Object* GetSlotTF(int slotIndex) const;
    // Ends the mode: the intro, the result and both monsters stored.
    void OnMakeCompletedMonster();
    void SetActiveCharacter(bool isActive);
    void ChangeCharacterPostion(std::function<void()> onCompleted) override;
    void GenItem(::step s, int index) override;
    void DoneStep(::step s) override;
    void Rateus();

    // Whether the pair has been taken for storing (the ending runs once).
    bool IsCompleted() const { return _completed; }
    // How many monsters this manager has stored (tests, tools).
    int monstersStored() const { return _stored; }

private:
    engine::Routine TakeScreenAfterOpen(engine::Ref<CharacterController> monster);
    void FinishRun();
    void Store(CharacterController* monster, int price, int slot);
    bool _completed = false;
    int _stored = 0;
};
