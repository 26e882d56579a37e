// Decides when Firebase may be used: checks its dependencies once a second
// (game time) until they are available or the attempts run out, then starts
// the remote configuration. The first instance serves the whole run.
#pragma once

#include "engine/core/Routine.h"
#include "game/core/MonoSingleton.h"
#include "platform/Firebase.h"

class FirebaseManager : public Pylo::Runtime::MonoSingleton<FirebaseManager> {
public:
    static FirebaseManager* instance() { return Current(); }

    platform::firebase::DependencyStatus dependencyStatus = platform::firebase::DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1.0f;
    float maxTime = 60.0f;
    float time = 0;

    void Awake() override;
    void Start() override;

private:
    engine::Routine CheckDependencies();
    void OnDependencyChecked(platform::firebase::DependencyStatus status);
};
