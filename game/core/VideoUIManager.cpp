/*
 * Registers its screens at start and polls Escape each frame.
 */
#include "game/core/VideoUIManager.h"

#include "engine/ui/input/Input.h"

void VideoUIManager::Start() { OnInit(); }

void VideoUIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RouteBack();
}
