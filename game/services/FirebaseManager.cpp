/*
 * Repeats the Firebase dependency check from a coroutine until a callback reports it available or
 * the attempts are used up. That callback sets `isInitialized`, which ends the loop, and then
 * starts the remote configuration.
 */
#include "game/services/FirebaseManager.h"

#include "engine/core/Log.h"
#include "game/services/ServiceBinding.h"
#include "game/services/RemoteConfigControl.h"

void FirebaseManager::Awake() {
    if (FirebaseManager* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Start() {
    // A duplicate that Awake has marked for destruction must not begin its own checks.
    if (Current() != this) return;
    StartCoroutine(CheckDependencies());
}

engine::Routine FirebaseManager::CheckDependencies() {
    while (!isInitialized && time < maxTime) {
        // `time` counts attempts, not seconds: with the default values there are at most 60
        // checks, one second apart.
        time += 1;
        // A check does not wait for the previous one to finish.
        if (platform::Platform* p = services::Phone())
            p->firebaseApp().CheckAndFixDependenciesAsync(services::Bound(this, &FirebaseManager::OnDependencyChecked));
        co_await engine::Wait::Seconds(callRate);
    }
}

// Checks can overlap, so this may run more than once; `dependencyStatus` holds the latest answer.
void FirebaseManager::OnDependencyChecked(platform::firebase::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::firebase::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                           platform::firebase::DependencyStatusName(status));
        return;
    }
    engine::Log::Error("Firebase is ready!");
    isInitialized = true;
    // The default app is requested first, so that it exists before the remote configuration uses
    // it.
    if (platform::Platform* p = services::Phone()) p->firebaseApp().DefaultInstance();
    if (RemoteConfigControl* rc = RemoteConfigControl::instance()) rc->InitializeFirebase();
}
