// The splash loader of the first scene: music on, a bar that runs to 90 %
// while "Home" loads in the background, the app-open ad if one is ready,
// then the last 10 % and the switch to "Home".
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class LoadingController_An : public engine::Component {
public:
    float loadingDuration = 3.0f;
    engine::Ref<engine::Slider> imgLoading;
    engine::Ref<engine::Object> loadCover;
    engine::Ref<engine::Text> tmpProgress;
    std::shared_ptr<engine::AsyncOperation> async;
    std::string nextScene = "Home";

    // "LOADING {0}%" with the bar value x 100 cut to a whole number.
    static std::string ProgressText(float value);

    void Start() override;
    void OnClickBtnCollection();
    void LoadScene(const std::string& id, float time);

    // True once the ad flow has answered and the last stretch has begun.
    bool adFlowDone() const { return adFlowDone_; }

private:
    engine::Routine StartRoutine();
    engine::Routine LoadRoutine(std::string id, float time);
    void MoveBar(float to, float seconds, std::function<void()> onComplete);
    void ShowProgress();
    void OnAdFlowDone();

    engine::Tween barTween_;
    bool adFlowDone_ = false;
};
