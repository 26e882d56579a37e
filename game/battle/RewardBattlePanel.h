// The battle's reward track: a scrollable row of milestones along a bar
// that fills with the battles won, the rewards each milestone unlocks, the
// special reward past the end, the coin banner, and the way back to the
// beat-mixing stage. Everything is worked out again from the saved win
// count and claim flags each time it is shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/RewardBattleElement.h"
#include "game/core/PyloButton.h"
#include "game/core/PyloPanel.h"
#include "game/rewards/BannerCoin.h"

class RewardBattlePanel : public Pylo::Runtime::PyloPanel {
public:
    engine::Ref<BannerCoin> bannerCoin;
    engine::Ref<Pylo::Runtime::PyloButton> btnBack;
    std::vector<engine::Ref<engine::Image>> imgFrameLevels;
    std::string sprFrameGolden, sprFrameSilver;
    std::vector<engine::Ref<RewardBattleElement>> rewardBattleElements;
    std::vector<engine::Ref<engine::Text>> tmpsLevel;
    engine::Ref<engine::Slider> sliderProgress;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<Pylo::Runtime::PyloButton> btnClaimSpecial, btnClaimSpecialSmall;
    engine::Ref<engine::Object> objLockSpecial, objTichSpecial, objLockSpecial1, objbuttonSpecial1;

    // The bar for 1..15 wins.
    static constexpr std::array<float, 15> percentSliders{0.045f, 0.1f,  0.17f, 0.24f, 0.3f,  0.36f, 0.43f, 0.49f,
                                                          0.56f,  0.63f, 0.69f, 0.75f, 0.82f, 0.89f, 0.95f};
    static constexpr int kSpecialLevel = 16;
    bool IsClaim = false;  // the special reward has been claimed

    void Start() override;
    void Show() override;
    void Update() override;
    void OnDestroy() override;

    static float BarFor(int wins);
    void ClaimSpecial();
    void OnBack();

private:
    void ScrollToSpecial();
    engine::Tween scroll_;
};
