/*
 * Gives a menu scene its camera, root canvas and backdrop, then its screen manager. The backdrop
 * is the canvas's first child, so content added to the returned root follows it; AddUIManager
 * stores pointers, so screens and popups must be built first.
 */
#include "content/scenes/SceneFrame.h"

#include <utility>

#include "content/scenes/UiKit.h"
#include "engine/core/Object.h"
#include "engine/ui/UICanvas.h"

namespace content {

engine::Object* MenuCanvas(std::string_view backdrop) {
    kit::WorldCamera("Main Camera");
    engine::Object* root = kit::RootCanvas("Canvas", 0)->gameObject();
    kit::Backdrop("Background", root, backdrop);
    return root;
}

UIManager* AddUIManager(UIManager::ScreenList screens, UIManager::PopupList popups,
                        ScreenBase* shownFirst) {
    auto* ui = engine::Object::Create("UIManager")->AddComponent<UIManager>();
    ui->arrScreens = std::move(screens);
    ui->arrPopups = std::move(popups);
    ui->targetShowScreen = shownFirst;
    return ui;
}

}  // namespace content
