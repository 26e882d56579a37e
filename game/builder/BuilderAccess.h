// Short, liveness-checked ways for the build flow to reach the scene's
// managers: each gives null (or does nothing) when the manager is missing,
// so a partly built scene or a test fixture never crashes the frame.
#pragma once

#include <functional>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/core/AudioManager.h"
#include "game/core/UIManager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace builder {

inline DataManager* Store() {
    if (DataManager* dm = DataManager::Current()) return dm;
    return engine::FindObjectOfType<DataManager>();
}
inline DataUser* User() {
    DataManager* dm = Store();
    return dm ? dm->GetData<DataUser>() : nullptr;
}
inline UIManager* Ui() {
    if (UIManager* ui = UIManager::Current()) return ui;
    return engine::FindObjectOfType<UIManager>();
}
inline AudioManager* Audio() { return AudioManager::Current(); }
inline void Sound(AudioType t) {
    if (AudioManager* a = Audio()) a->PlaySound(t);
}
inline void SoundRandom(AudioType t) {
    if (AudioManager* a = Audio()) a->PlaySoundRandom(t);
}
// An interstitial chance; the continuation runs exactly once, at once when
// there is no ad manager.
inline void Interstitial(const std::string& placement, std::function<void()> then = [] {}) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit(std::move(then), placement, nullptr, false);
    else if (then) then();
}
// Logs which popup the button needs while the scene does not carry it.
void PopupMissing(const std::string& popup);

}  // namespace builder
