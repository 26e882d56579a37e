#include "app/Scenes.h"

#include "content/art/ArtNames.h"
#include "content/scenes/DanceClips.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/MonsterTemplates.h"
#include "content/scenes/SceneList.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UICanvas.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/GoogleMobileAdsController.h"
#include "game/ads/Loading_AOA.h"
#include "game/ads/MainThreadDispatcher.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppsFlyerStarter.h"
#include "game/services/FacebookMgr.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationHelper.h"
#include "game/services/NotificationManager.h"
#include "game/services/RemoteConfigControl.h"
#include "platform/AdScreen.h"

namespace app {

bool RegisterScenes(std::string& error) {
    // The monster templates the build and party scenes copy.
    content::RegisterMonsterTemplates();
    if (!content::RegisterScenes(error)) return false;
    // Until the splash loader exists, the first scene is empty.
    if (!engine::SceneManager::Exists(kFirstScene)) engine::SceneManager::Register(kFirstScene, [](engine::Scene&) {});
    return true;
}

namespace {
// The collapsible MREC's own close button, just above the ad's top-right
// corner (the ad itself is drawn over the game by the service overlay).
engine::Object* CollapsibleMrecOverlay(AdsManager* manager) {
    namespace k = content::kit;
    engine::UICanvas* canvas = k::RootCanvas("objMrecColapp", 900);
    engine::Object* root = canvas->gameObject();
    const platform::AdRect mrec =
        platform::AdScreen::Place(AdsManager::MRECX_DP, AdsManager::MRECY_DP, platform::AdPosition::BottomCenter);
    // AdScreen rects count from the top; the canvas from the bottom.
    const float top = platform::AdScreen::kHeight - mrec.y;
    k::ButtonParts close = k::RoundButton("btnCloseMrecCollap", root, "ui/btn_close", k::anchor::BottomLeft,
                                          {mrec.x + mrec.w - 140, top + 8});
    engine::Ref<AdsManager> ref(manager);
    close.button->onClick.AddListener([ref] {
        if (AdsManager* m = ref.Get()) m->OnCloseMrecCollap();
    });
    manager->objMrecColapp = root;
    root->SetActive(false);
    return root;
}
// The resume overlay of the app-open ad: the splash with a loading bar that
// fills while the ad is fetched up, over everything but the ads themselves.
engine::Object* AppOpenLoadingOverlay() {
    namespace k = content::kit;
    engine::UICanvas* canvas = k::RootCanvas("Loading_AOA", 950);
    engine::Object* root = canvas->gameObject();
    auto* overlay = root->AddComponent<Loading_AOA>();
    engine::Image* cover = k::Backdrop("objLoading", root, content::art::ui::kSplash);
    engine::Object* coverObj = cover->gameObject();
    k::SliderParts bar =
        k::Slider("_slider", coverObj, k::anchor::Bottom, {0, 330}, {760, 64}, 0);
    bar.back->SetSprite(content::art::ui::kLoadingBack);
    bar.fill->SetSprite(content::art::ui::kLoadingFill);
    bar.slider->interactable = false;
    if (bar.handle) bar.handle->gameObject()->SetActive(false);
    k::Label("Caption", coverObj, "LOADING", 52, k::anchor::Bottom, {0, 420}, {760, 90});
    overlay->_slider = bar.slider;
    overlay->_objLoading = coverObj;
    coverObj->SetActive(false);
    return root;
}
}  // namespace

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
    // The dances of every scene find their sounds here.
    services->AddComponent<content::DanceClips>();

    engine::Object* google = engine::Object::Create("GoogleMobileAds");
    google->AddComponent<GoogleMobileAdsConsentController>();
    google->AddComponent<GoogleMobileAdsController>();
    google->AddComponent<AppOpenAdManager>();

    engine::Object* ads = engine::Object::Create("AdsManager");
    auto* manager = ads->AddComponent<AdsManager>();
    engine::Object* collapse = CollapsibleMrecOverlay(manager);
    engine::Object* resume = AppOpenLoadingOverlay();
    for (engine::Object* o : {services, google, ads, collapse, resume}) engine::DontDestroyOnLoad(o);
    w.EndBatch();
}

}  // namespace app
