// The party map's screen: the loading cover until the monsters are in, the
// camera intro, the counters (placed of capacity, the party's worth), the
// hide-interface and price-tag switches, the collection, leaderboard and
// home buttons, and the two hints (drag a card out, pick a monster up).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICanvas.h"
#include "game/builder/IPartyMapScreen.h"
#include "game/builder/SelectInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/core/ScreenBase.h"
#include "game/data/StructCharacterData.h"

class BannerCoin;
class BuildCharacterManager;
class PopupLeaderboard;

class ScreenMap : public ScreenBase, public IPartyMapScreen {
public:
    bool IsMapScreenActive() override;
    std::vector<StructCharacterData>* StructCharacters() override;
    void AddCurrentCharacterCount(int delta) override;
    void SetInputActive(bool active) override;

    engine::Ref<engine::UICanvas> canvas;
    engine::Ref<BuildCharacterManager> buildCharacter;
    engine::Ref<BannerCoin> bannerCoin;
    engine::Ref<engine::Object> goLoading;
    std::string spriteHideOn, spriteHideOff;
    engine::Ref<engine::Image> imgHideUI;
    bool isActive = false;  // the interface is hidden
    bool isMoneyOn = true;  // price tags shown
    engine::Ref<engine::Object> goOffMoney;
    engine::Ref<engine::Text> tmpMaxMoney, tmpCharacterCount;
    int maxCharacterCount = 5;
    int currentCharacterCount = 0;
    engine::Ref<engine::Object> GoTutorialDrag;
    engine::Ref<engine::RectTransform> rectHand;
    engine::Ref<engine::Object> GoTutorialSelect;
    engine::Prefab hand;
    engine::Ref<engine::Object> currentHand;
    EventCallback _OnTutorialDragTriggerRef, _OnTutorialSelectTriggerRef;
    engine::Ref<PopupLeaderboard> leaderboard;

    bool IsActive() const { return isActive; }
    int MaxCharacterCount() const { return maxCharacterCount; }
    void SetMaxCharacterCount(int value);
    int CurrentCharacterCount() const { return currentCharacterCount; }
    void SetCurrentCharacterCount(int value);
    // The placed monsters with their models (the monster manager's list).
    std::vector<StructCharacterData>* CharacterDatas();

    void OnInit() override;
    bool OnBack() override;
    void OnDestroy() override;

    void GetData();
    void UpdateMaxMoney();
    void UpdateTMPCharacterCount();
    bool IsFullChacter() const { return currentCharacterCount >= maxCharacterCount; }
    void RefreshCoins();

    // Canvas position (from the canvas's centre) of a world point, through
    // `camera` or the main camera.
    static engine::Vec3 WorldToCanvasPosition(engine::UICanvas* canvas, engine::Vec3 world,
                                              engine::Camera* camera = nullptr);
    static engine::Vec3 ViewportToCanvasPosition(engine::UICanvas* canvas, engine::Vec3 viewport);

    void OnTutorialDragTrigger(bool active);
    void OnTutorialSelectTrigger(const SelectInfo& info);

    void OnClickHideUI();
    void OnClickMoney();
    void OnClickInfo();
    void OnClickLeaderboard();
    void OnClickHome();

    // The party's worth: the money of the placed monsters.
    float PlacedMoney();

private:
    void InstallHooks();
    engine::Routine LoadWhenReady();
    engine::Tween handPulse_;
};
