// The resume overlay: a fake loading bar that fills while the app-open ad
// is fetched up, shows the ad, then closes. While it is up the collapsible
// MREC steps aside.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/core/Singleton.h"

class Loading_AOA : public Pylo::Runtime::Singleton<Loading_AOA> {
public:
    engine::Ref<engine::Slider> _slider;  // the fake loading bar, 0..1
    engine::Ref<engine::Object> _objLoading;
    bool IsShowing = false;
    bool isShowingMrec = false;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void ShowAoa();
};
