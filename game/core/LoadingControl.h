// The title screen: a monster whose parts keep changing, a loading bar, and
// the start button that lets the "Home" load held in the background finish.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class LoadingControl : public engine::Component {
public:
    float loadingDuration = 3.0f;
    engine::Ref<engine::RectTransform> rectBtnStart;
    engine::Ref<engine::Object> goBtnHotTrend;
    engine::Ref<engine::Object> goBtnParty;
    engine::Ref<engine::Object> goBtnCollection;
    engine::Ref<engine::Object> goLoading;
    engine::Ref<engine::Image> imgLoading;
    engine::Ref<engine::Object> loadCover;
    std::vector<std::string> spritesHead, spritesEye, spritesMouth, spritesAcc;
    engine::Ref<engine::Image> imgHead, imgEyes, imgMouth, imgAcc;
    bool isFirstOpen = true;
    std::shared_ptr<engine::AsyncOperation> async;

    // Seconds between changes of each cycling part.
    static constexpr float kHeadWait = 0.5f, kAccWait = 0.25f, kMouthWait = 0.35f, kEyesWait = 0.3f;

    void Awake() override { isFirstOpen = true; }
    void Start() override;

    void RandomCharacter();
    void Loading(float time);
    void OnClickStartGame();
    void OnClickVideoHotTrend();
    void OnClickMap();
    void OnClickBtnCollection();

private:
    engine::Routine StartRoutine();
    engine::Routine LoadingRoutine(float time);
    engine::Routine Preload(std::string scene);
    engine::Routine Cycle(engine::Ref<engine::Image> img, const std::vector<std::string>* sprites, float wait);
};
