/*
 * Builds the start-up screen: a cover picture with a glow, a row of bobbing icons, a bar and a
 * percentage, all children of the cover. Home's pictures are requested before the canvas is made,
 * so that work overlaps the wait. The bar, label and cover are handed to LoadingController_An at
 * the end; nothing here advances the progress itself.
 */
#include "content/scenes/Loading.h"

#include "content/scenes/SceneStore.h"

#include "content/art/ArtNames.h"
#include "content/scenes/GameAudio.h"
#include "content/scenes/Home.h"
#include "content/scenes/PicturePrefetch.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/core/ItemLoading.h"
#include "game/core/LoadingController_An.h"

namespace content {

namespace k = kit;
namespace A = art::ui;
using engine::Object;
using engine::Vec2;

namespace {
// A row of bobbing monster heads above the bar, each starting at its own moment.
void AddHeads(Object* parent) {
    constexpr int kCount = 5;
    constexpr float kStep = 190;
    for (int i = 0; i < kCount; ++i) {
        // Centres the row: five icons 190 apart sit at -380, -190, 0, 190 and 380.
        const float x = (float(i) - (kCount - 1) * 0.5f) * kStep;
        engine::Image* img = k::Image("ItemLoading", parent, "head/0/icon", k::anchor::Bottom, {x, 520}, {160, 160});
        img->raycastTarget = false;
        auto* item = img->gameObject()->AddComponent<ItemLoading>();
        item->icon = img;
        // Stored, not run: the resting height is read when the item calls this, so the bob of 48
        // starts from wherever the icon is then.
        item->tweenAnimation = [](ItemLoading& it) {
            auto* r = it.gameObject()->GetComponent<engine::RectTransform>();
            const Vec2 rest = r->anchoredPosition();
            return engine::DOAnchorPosY(r, rest.y + 48, 0.45f)
                .SetEase(engine::Ease::OutQuad)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetLink(&it);
        };
    }
}
}  // namespace

void BuildLoading(engine::Scene&) {
    AddSceneStore();
    // Home opens in one frame when the splash ends: its pictures are made meanwhile.
    PicturePrefetch::Add(HomeScenePictures(), 2);
    AddAudioManager(nullptr);
    k::WorldCamera("Main Camera");

    engine::UICanvas* canvas = k::RootCanvas("Canvas", 0);
    Object* root = canvas->gameObject();
    engine::Image* cover = k::Backdrop("loadCover", root, A::kSplash);
    Object* coverObj = cover->gameObject();

    engine::Image* glow = k::Image("Glow", coverObj, "fx/glow", k::anchor::Bottom, {0, 600}, {1100, 520});
    glow->raycastTarget = false;
    glow->color = engine::Color{1, 1, 1, 0.35f};
    AddHeads(coverObj);

    k::SliderParts bar = k::Slider("imgLoading", coverObj, k::anchor::Bottom, {0, 330}, {760, 64}, 0);
    bar.back->SetSprite(A::kLoadingBack);
    bar.fill->SetSprite(A::kLoadingFill);
    // For display only, so the player cannot drag it.
    bar.slider->interactable = false;
    if (bar.handle) bar.handle->gameObject()->SetActive(false);
    engine::Text* label = k::Label("tmpProgress", coverObj, "LOADING 0%", 52, k::anchor::Bottom, {0, 420}, {760, 90});

    auto* loader = root->AddComponent<LoadingController_An>();
    loader->loadingDuration = 3.0f;
    loader->imgLoading = bar.slider;
    // Everything visible hangs under this object, so hiding it hides the glow, icons, bar and
    // label together.
    loader->loadCover = coverObj;
    loader->tmpProgress = label;
}

}  // namespace content
