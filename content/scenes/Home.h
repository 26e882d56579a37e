// The home scene, and the pieces of it other scenes reuse: the scene's save
// store, the settings popup and the in-mode loading screen.
#pragma once

#include <string>
#include <vector>

#include "content/scenes/UiKit.h"

namespace engine {
class Image;
class Object;
class Scene;
}  // namespace engine

class BannerCoin;
class PopupSetting;
class ScreenLoading;
class PopupCharacterInfo_An;

namespace content {

void BuildHome(engine::Scene& scene);
// The pictures Home shows as it opens (the biggest first), made ahead on
// workers while the game starts or the splash shows.
std::vector<std::string> HomeScenePictures();

// The settings popup under a canvas (add it to the scene's UIManager popups).
PopupSetting* BuildPopupSetting(engine::Object* canvas);
// The collection popup under a canvas (add it to the scene's UIManager popups).
PopupCharacterInfo_An* BuildPopupCollection(engine::Object* canvas);
// The loading screen under a canvas (add it to the scene's UIManager screens).
ScreenLoading* BuildScreenLoading(engine::Object* canvas);
// The coin pill of the top bars: the balance beside a coin, kept by a BannerCoin.
struct CoinBannerParts {
    BannerCoin* banner = nullptr;
    engine::Image* coin = nullptr;  // where flying coins land
};
CoinBannerParts BuildCoinBanner(engine::Object* parent, const kit::Anchor& a, engine::Vec2 pos);

}  // namespace content
