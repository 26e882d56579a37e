/*
 * Both buttons hide the popup first and reload the current level. Replay then starts it, while the
 * home button swaps the screens before the reload and does not call StartLevel.
 */
#include "game/rewards/PopupLose.h"

#include "engine/core/World.h"
#include "game/builder/GameManager.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/Find.h"
#include "game/core/UIManager.h"
#include "game/home/ScreenHome.h"

void PopupLose::OnBtnReplayClick() {
    OnHide();
    if (GameManager* gm = Find<GameManager>()) {
        gm->LoadCurrentLevel();
        gm->StartLevel();
    }
}

void PopupLose::OnBtnHomeClick() {
    OnHide();
    if (UIManager* ui = UIManager::Current()) {
        ui->HideScreen<ScreenInGame>();
        ui->ShowScreen<ScreenHome>();
    }
    if (GameManager* gm = Find<GameManager>()) gm->LoadCurrentLevel();
}
