// The five-star rating sheet: slides up from the bottom, lights the stars up
// to the one pressed, turns into a feedback view below five stars and starts
// the store's in-app review at five (the store page when the review cannot be
// had). Hosted by the RateUs popup and the RatingPanel.
#pragma once

#include <memory>
#include <vector>

#include "game/core/PyloButton.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace platform {
struct PlayReviewInfo;
}

namespace Vexo::Rate {

class RateManager : public engine::Component {
public:
    static inline engine::Ref<RateManager> Ins;  // the last one created

    std::vector<engine::Ref<engine::Object>> starsOn;  // lit stars, star 1 first
    engine::Ref<engine::RectTransform> starRow;
    engine::Ref<engine::Object> feedbackObj;
    engine::Ref<engine::Object> titleObject;
    engine::Ref<engine::RectTransform> container;  // the sliding sheet
    engine::Ref<engine::Object> topPoint;          // where the star row goes in the feedback view
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<Pylo::Runtime::PyloButton> btnBackdrop;
    engine::Ref<engine::Object> objSubmitGray, objSubmitGreen;
    float effectTime = 0.2f;
    float panelHeight = 852;
    bool showFB = false;
    engine::Sequence sequence1, sequence2;

    void ShowPopup();
    void HidePopup();
    // value: the star's index 0..4.
    void OnStarClick(int value);
    void RateAndReview();
    void ShowFeedback();
    // The store's page of this app.
    void DirectlyOpen();

    bool HasPreparedReview() const { return _playReviewInfo != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Prepare(bool force);
    engine::Routine Launch();
    void StartPreparation(bool force);

    std::shared_ptr<platform::PlayReviewInfo> _playReviewInfo;
    engine::RoutineHandle _preparation;
    bool _preparing = false;   // a request is out
    bool _prepareFailed = false;
    bool _launching = false;   // a launch is out
    bool _launchFailed = false;
    engine::Vec2 _starRowRest{};
    bool _starRowRestKnown = false;
};

}  // namespace Vexo::Rate
