// The sign of a locked edge area: shows the price, looks buyable when the
// player has more coins than that, and buys the area on a short tap.
#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/builder/IHitBox.h"
#include "game/core/EventDispatcher.h"
#include "game/data/map.h"

class ItemMap : public engine::Component, public IHitBox {
public:
    int piority = 10;
    map mapDir = map::top;
    std::string spriteUnlockLocation, spriteLockLocation;
    engine::Ref<engine::SpriteRenderer> srLock;
    engine::Ref<engine::Text> tmpCoin;
    float unlockCost = 0;
    float pressCount = 0;  // real time of the last press
    bool isActice = true;  // the sign takes taps

    static constexpr float kTapSeconds = 0.5f;

    void BeganTouch() override;
    void EndTouch() override;
    int GetPiority() override { return piority; }
    void SetActiveButton(const std::any& isActive);
    void UnlockMapCallback(bool isSuccess);
    void CheckAvailableUnlockMap();

    void Start() override;
    void OnDestroy() override;

private:
    EventCallback onActive_, onCheck_;
    bool buying_ = false;  // a purchase is under way; later taps wait for it
};
