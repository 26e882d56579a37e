// The beat-mixing stage at full strength: the Mixbeat scene with seven
// monsters in the record and all seven slots singing, two cycles in and
// between ad breaks, shared by the frame benchmarks. The player has answered
// the one rating ask of the install before (it would stand over the stage).
#pragma once

#include <string>

#include "content/art/Art.h"
#include "content/scenes/SceneList.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "game/ads/AdsBreakPanel.h"
#include "game/core/Find.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/SoundSlotTheme.h"
#include "game/mixbeat/ThemeManager.h"

namespace bench {

// The stage loaded and filled, its clock driven by the mixer as in the
// game; null when it did not fill.
inline ThemeManager* FillMixbeat() {
    auto step = [](int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60);
    };
    content::RegisterArt(engine::SpriteRegistry::Global());
    std::string error;
    if (!CatalogueLoader::LoadDefault(error) || !content::RegisterScenes(error)) return nullptr;
    engine::Prefs::UseInMemory();
    UserData::SetIsFirstOpenMixBeat(false);
    UserData::SetIsDoneTutorial(true);
    UserData::SetDaOpenMess7Monster(true);
    engine::PlayerPrefs::SetInt("Rate", 1);
    engine::World::Reset();
    engine::InstallEngineHooks();
    engine::World::Get().AddHook(engine::FramePhase::EndOfFrame,
                                 [] { engine::Mixer::Shared()->Advance(engine::Time::unscaledDeltaTime()); });
    // Seven monsters in the record, then the stage made again with their cards.
    engine::SceneManager::LoadScene("Mixbeat");
    step(3);
    DataUser* user = FindUser();
    if (!user) return nullptr;
    auto& all = user->GetCharacterSaveData();
    while (all.size() < 7) all.push_back(all[all.size() % 2]);
    user->SaveData();
    engine::SceneManager::LoadScene("Mixbeat");
    step(3);
    auto* theme = engine::FindObjectOfType<ThemeManager>();
    if (!theme || theme->soundButtonUIs.size() < 7 || theme->slots.size() < 7) return nullptr;
    for (size_t i = 0; i < 7; ++i) theme->soundButtonUIs[i]->HandlerDragComplete(theme->slots[i].Get());
    // Warm up: two full cycles, so every clip, animation and pool has run once.
    step(600);
    auto* brk = Pylo::Runtime::PyloPanel::GetPanel<AdsBreakPanel>();
    for (int i = 0; i < 600 && brk && brk->IsShowing(); ++i) step(1);
    return theme->IsPlaying() ? theme : nullptr;
}

}  // namespace bench
