/*
 * Handles the play button: hides this screen, starts the level if a GameManager exists and asks
 * for the in-game screen whether or not one was found.
 */
#include "game/home/ScreenHome.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/builder/GameManager.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/Find.h"
#include "game/core/UIManager.h"

void ScreenHome::OnBtnPlayClick() {
    OnHide();
    if (GameManager* gm = Find<GameManager>()) gm->StartLevel();
    else engine::Log::Warning("No build game in this scene to start");
    if (UIManager* ui = UIManager::Current()) ui->ShowScreen<ScreenInGame>();
}
