#include "game/core/VideoUIManager.h"

#include "engine/core/Log.h"
#include "engine/ui/input/Input.h"

void VideoUIManager::OnInit() { uimanager_detail::Init(arrScreens, dicScreens, arrPopups, dicPopups); }

void VideoUIManager::Start() { OnInit(); }

void VideoUIManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) uimanager_detail::RouteBack(arrScreens, arrPopups);
}

void VideoUIManager::ResetAllScreen() { uimanager_detail::ResetAll(arrScreens); }
void VideoUIManager::OnRelease() { uimanager_detail::ReleaseAll(arrScreens); }

void VideoUIManager::LogInvalidScreen(const std::string& name) { engine::Log::Error("Invalid screen " + name); }
