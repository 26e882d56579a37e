// One entry of a step's picker: its picture, its lock state and unlock badge.
// A tap selects it (the step's event makes every item of the step agree on
// one choice, and the chosen one puts its part on the monster); a tap on the
// lock runs the unlock by coins, by rewarded ad, or names the battle route.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ParticleFx.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventID.h"
#include "game/core/PoolElement.h"
#include "game/core/ScreenBase.h"
#include "game/data/BaseCharacterContent.h"
#include "game/data/step.h"

class ScreenInGame;

class ItemIcon : public PoolElement {
public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Object> tfChild;  // the visual body; every animation scales it
    std::function<float(float)> curve;    // ease of the pop-in
    engine::Ref<engine::Object> goSelect;
    engine::Ref<engine::Object> goLock;
    engine::Ref<engine::Object> goBGEmpty;
    std::string spriteDefaultEmpty;
    engine::Ref<ParticleFx> fxunlock;
    engine::Ref<engine::Object> normalBg;
    engine::Ref<engine::Object> goAds, goCoin, goBattle;
    engine::Ref<engine::Text> tmpCoin;
    ::step step = ::step::head;
    BaseCharacterContent content;
    bool hasContent = false;
    int index = 0;
    float time = 0.1f;  // pop-in delay per list position
    engine::Ref<ScreenInGame> screenMixMonster;
    engine::Ref<ScreenBase> screenMixMosnterRandom;
    EventID eventID = EventID::None;
    bool hasSprite = false;
    bool isSelected = false;

    // Binds the item to a catalogue entry (null: no entry).
    void Init(const BaseCharacterContent* entry, ::step s, int idx, EventID ev);
    void InitUnlockMethod();
    void ResetData();
    void Show(bool isActive, int listIndex);
    void OnButtonSelectClick();
    void OnButtonLockClick();
    void OnSelect(ItemIcon* itemIcon);

    bool IsLocked() const;
    // What a choice of this item sends: its index, or 999 for the empty choice.
    int ChoiceIndex() const;

    void OnDestroy() override;

private:
    void Listen(EventID ev);
    void Post(EventID ev, ItemIcon* arg);
    void ScaleChildTo(float s, float duration);
    engine::Transform* Child() const;
    EventCallback callback_;
    EventID listening_ = EventID::None;
};
