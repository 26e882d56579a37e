#include "app/Scenes.h"

#include "content/scenes/GameAudio.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/SceneList.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppsFlyerStarter.h"
#include "game/services/FacebookMgr.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationHelper.h"
#include "game/services/NotificationManager.h"
#include "game/services/RemoteConfigControl.h"

namespace app {

bool RegisterScenes(std::string& error) {
    // The monster templates the build and party scenes copy.
    content::RegisterMonsterTemplates();
    if (!content::RegisterScenes(error)) return false;
    // Until the splash loader exists, the first scene is empty.
    if (!engine::SceneManager::Exists(kFirstScene)) engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {});
    return true;
}

void CreatePersistentServices() {
    // The sound manager makes itself from this template on first use. The
    // audio manager needs the user record, so each scene's builder adds it
    // (content::AddAudioManager hands back the live one after the first).
    content::RegisterSoundManagerTemplate();
    engine::World& w = engine::World::Get();
    // One batch, so the managers find each other before their creation hooks.
    w.BeginBatch();
    engine::Object* services = engine::Object::Create("Services");
    services->AddComponent<MainThreadDispatcher>();
    services->AddComponent<RemoteConfigControl>();
    services->AddComponent<FirebaseManager>();
    services->AddComponent<AnalyticsManager>();
    services->AddComponent<FacebookMgr>();
    services->AddComponent<AppsFlyerStarter>();
    services->AddComponent<NotificationHelper>();
    services->AddComponent<NotificationManager>();

    engine::Object* google = engine::Object::Create("GoogleMobileAds");
    google->AddComponent<GoogleMobileAdsConsentController>();
    google->AddComponent<GoogleMobileAdsController>();
    google->AddComponent<AppOpenAdManager>();

    engine::Object* ads = engine::Object::Create("AdsManager");
    ads->AddComponent<AdsManager>();
    for (engine::Object* o : {services, google, ads}) engine::DontDestroyOnLoad(o);
    w.EndBatch();
}

}  // namespace app
