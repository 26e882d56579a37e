/*
 * Looks its manager up again on each call through Find, which does not create one, so no pointer
 * is cached here that could outlive a scene. Sound, music and analytics requests are dropped when
 * the manager is absent. The two ad calls differ in that case: an interstitial still continues the
 * caller's flow, while a rewarded video gives nothing.
 */
#include "game/core/HomeServices.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigControl.h"

namespace homeui {

void PlaySound(AudioType type) {
    if (AudioManager* a = Find<AudioManager>()) a->PlaySound(type);
}

void PlaySoundRandom(AudioType type) {
    if (AudioManager* a = Find<AudioManager>()) a->PlaySoundRandom(type);
}

void PlayMusic(AudioType type, float volume, bool loop) {
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(type, volume, loop);
}

void ShowInterstitial(const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = Find<AdsManager>()) {
        ads->ShowAdUnit(std::move(done), placement);
        return;
    }
    // Calling an empty std::function throws, so a caller that passed one is simply skipped.
    if (done) done();
}

void ShowRewardVideo(const std::string& placement, std::function<void()> reward) {
    if (AdsManager* ads = Find<AdsManager>()) {
        ads->ShowRewardVideo(std::move(reward), placement);
        return;
    }
    // The reward is left uncalled, since running it here would pay out for a video nobody watched.
    engine::Log::Warning("No ad manager: rewarded video at " + placement + " not shown");
}

void LogEventInGame(const std::string& eventName, const std::string& modeName, const std::string& value) {
    if (AnalyticsManager* a = Find<AnalyticsManager>()) a->LogEventInGame(eventName, modeName, value);
}

bool NativeAdOn() {
    RemoteConfigControl* rc = Find<RemoteConfigControl>();
    return rc && rc->native_ad_on_off;
}

void PopupMissing(const std::string& popup) {
    engine::Log::Warning("Popup " + popup + " is not in this scene; the button does nothing");
}

}  // namespace homeui
