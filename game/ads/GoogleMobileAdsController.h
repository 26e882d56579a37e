// Holds the game clock while consent is gathered, then starts the ad SDKs,
// but only when the consent platform says ads may be requested: after a
// consent error or a denial the ad SDKs stay off for the run (every ad
// request then simply finds no ad). The clock is resumed in every case, at
// the latest 30 s (real time) after start.
#pragma once

#include <optional>
#include <string>

#include "game/core/MonoSingleton.h"

class GoogleMobileAdsController : public Pylo::Runtime::MonoSingleton<GoogleMobileAdsController> {
public:
    bool _isDidResumeGame = false;
    // none: not started; false: initialising; true: done.
    std::optional<bool> _isInitialized;

    void Awake() override;
    void Start() override;
    void InitializeGoogleMobileAds();

private:
    void ResumeGame();
    void OnConsentGathered(std::optional<std::string> error);
};
