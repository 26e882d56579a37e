// The box of a part won on the battle's track: closed at first, shaken by
// the claim button, then burst open on the part with its rarity and name
// for two seconds before the track comes back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"

class OpenBoxPanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<engine::Image> imgIcon, imgBox;
    engine::Ref<engine::Object> objUnOpen, objOpened;
    engine::Ref<Pylo::Runtime::PyloButton> btnClaim;
    engine::Ref<engine::Object> _gbFx;  // the opening burst
    engine::Ref<engine::Text> tmpName;
    engine::Ref<engine::Image> sprIconRarity;
    std::vector<std::string> sprRarity;  // by rarity
    engine::Ref<engine::RectTransform> rectTransformOfBox;

    static constexpr float kShakeStep = 0.05f;
    static constexpr int kShakeLoops = 10;
    static constexpr float kOpenDelay = 0.25f;
    static constexpr float kShowOpened = 2.0f;

    void Start() override;
    using PyloPanel::Show;
    void Show(const std::string& sprBox, const std::string& sprIcon, int type, int rarity);
    void Hide(bool isDestroy = false) override;
    void OnDestroy() override;

    // The rarity word and the build step's name in capitals ("EPIC ACC").
    static std::string RewardName(int type, int rarity);
    bool IsOpened() const;

private:
    void OnClaim();
    void Opened();
};
