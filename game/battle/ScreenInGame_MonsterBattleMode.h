// The build screen of the two-monster mode: the stage overview with its two
// slot pads; a tapped slot zooms the camera onto it and runs the build steps
// there. The first monster's last step offers the back button to the
// overview, the second one's the done button, which ends the mode. A slot is
// opened only from the overview, once, and done is taken once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PyloButton.h"
#include "game/mixbeat/AddSlotBtn.h"

class ScreenInGame_MonsterBattleMode : public ScreenInGame {
public:
    engine::Ref<Pylo::Runtime::PyloButton> btnHome, btnBack, btnNext, btnDone;
    engine::Ref<AddSlotBtn> btnAddSlot1, btnAddSlot2;
    engine::Ref<engine::Object> tfSlotHint;  // "tap a stage" over the overview
    bool isUnlockByAds = false;
    int currentMonsterIndex = 0;  // 0 before a slot is chosen, then 1 or 2

    // The overview and the zoom onto a slot.
    static constexpr float kOverviewSize = 10;
    static constexpr float kSlotSize = 7;
    static constexpr float kCameraMove = 1;  // seconds
    // From the last done to the intro, real seconds.
    static constexpr float kDoneToIntro = 1.5f;

    bool IsUnlockByAds() const { return isUnlockByAds; }

    void OnInit() override;
    void OnShow() override;
    void OnReset() override;
    void OnDestroy() override;

    void OnStartMixMonster();
    void ShowButtonNext(bool isActive) override;
    void SetOpenBtnBack();
    void OnResetAll();

    // Button handlers.
    void OnClickSlot(int slot);
    void OnButtonDoneClick() override;
    void OnButtonBackClick();
    void OnbuttonCombackSceneHome() override;
    void OnReplayClick() override {}  // this mode has no replay

    // Whether slot 1 or 2 can be opened now: from the overview, not yet built.
    bool CanChooseSlot(int slot) const;
    // Between opening a slot and coming back (or finishing).
    bool IsBuilding() const { return _building; }

protected:
    void OnLastStepDone() override;

private:
    void MoveCamera(engine::Vec3 to, float size);
    // The overview shows the hint and no step progress; a build the reverse.
    void ShowOverview(bool overview);
    void ShowSlotButton(int slot, bool shown);
    bool _wiredBattle = false;
    bool _building = false;
    bool _doneTaken = false;
    bool _built[2] = {false, false};
    EventCallback _unlockByAds;
};
