#include "game/mixbeat/GameMixBeatManager.h"

#include "game/ads/AdsManager.h"
#include "game/mixbeat/ThemeManager.h"

void GameMixBeatManager::Start() {
    CurrentTheme = theme;
    if (AdsManager* ads = AdsManager::instance()) ads->ShowMrecCollap(true);
}

// Unused assets are freed by their owners as they go; nothing is left to unload here.
void GameMixBeatManager::ClearTheme() {
    if (ThemeManager* t = theme.Get()) t->ClearSoundSlot();
}

void GameMixBeatManager::ReplayTheme() {
    if (ThemeManager* t = theme.Get()) t->ClearSoundSlot();
}
