/*
 * Turns game events into Firebase events, nearly all through two static senders. Send catches and
 * logs exceptions and tells whether the call went through, while SendUnguarded lets them pass. The
 * skin, trick, background, juice and beat selections use SendUnguarded directly, so their callers
 * must expect exceptions. Once-only events keep a PlayerPrefs key as their mark, and those keys
 * share one namespace with the click names stored there.
 */
#include "game/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ServiceBinding.h"

using platform::firebase::Parameter;

void AnalyticsManager::Awake() {
    // A later instance destroys its whole object and returns before the base Awake, so it never
    // takes the place of the current one.
    if (AnalyticsManager* cur = Current(); cur && cur != this) {
        engine::Destroy(gameObject());
        return;
    }
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

// Without a bound platform the event is dropped silently.
void AnalyticsManager::SendUnguarded(const std::string& name, const std::vector<Parameter>& params) {
    if (platform::Platform* p = services::Phone()) p->firebaseAnalytics().LogEvent(name, params);
}

// True means that no exception was thrown; that includes the case where no platform was bound and
// nothing was sent.
bool AnalyticsManager::Send(const std::string& name, const std::vector<Parameter>& params) {
    try {
        SendUnguarded(name, params);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

// The mode name becomes the parameter's key and the selection its value, so each mode shows up as
// a separate parameter.
void AnalyticsManager::LogEventInGame(const std::string& eventName, const std::string& modeName,
                                      const std::string& selectValue) {
    Send(eventName, {{modeName, selectValue}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement,
                                   const std::string& error) {
    // An event without a placement is dropped. An empty error is still sent as a parameter.
    if (placement.empty()) return;
    Send(eventName, {{"placement", placement}, {"error", error}});
}

// Logs each step once per installation's saved preferences. The mark is written after a successful
// Send, so a step whose send threw is tried again next time. The key's presence is what counts,
// not the stored 0.
void AnalyticsManager::LogPassTutorialEvent(const std::string& step) {
    if (engine::PlayerPrefs::HasKey(step)) return;
    if (Send("pass_tutorial", {{"step", step}})) engine::PlayerPrefs::SetInt(step, 0);
}

void AnalyticsManager::LogThemeHomeSelectEvent(const std::string& themeName) {
    Send("theme_home_select", {{"theme", themeName}});
}
void AnalyticsManager::LogCountSelectEvent(const std::string& eventName) { Send(eventName, {}); }
// The type becomes part of the event name: type "hat" gives "item_hat_select".
void AnalyticsManager::LogItemSelectEvent(const std::string& itemName, const std::string& type) {
    Send("item_" + type + "_select", {{"item", itemName}});
}
void AnalyticsManager::LogThemeTrendingSelectEvent(const std::string& themeName) {
    Send("theme_trending_select", {{"theme", themeName}});
}
// Unlike the once-only events, this sends on every click and writes the key whether or not the
// send succeeded.
void AnalyticsManager::LogClickEvent(const std::string& clickName) {
    Send("click_event", {{"click", clickName}});
    engine::PlayerPrefs::SetInt(clickName, 0);
}
void AnalyticsManager::LogLevelCompletedEvent(int level) { Send("level_completed", {{"level", level}}); }
void AnalyticsManager::LogLevelFailedEvent(int level) { Send("level_failed", {{"level", level}}); }
void AnalyticsManager::LogLevelSelectEvent(int level) {
    engine::Log::Error("===== LEVEL SELECT " + std::to_string(level));
    Send("level_select", {{"level", level}});
}
void AnalyticsManager::LogLevelStartEvent(int level) { Send("level_start", {{"level", level}}); }

// The key holds the step index without the character: once step 3 is logged for one character,
// "step3" blocks step 3 for every other. A tutorial step named "step3" would use the same key.
void AnalyticsManager::LogNextStepEvent(int stepIndex, const std::string& charName) {
    const std::string key = "step" + std::to_string(stepIndex);
    if (engine::PlayerPrefs::HasKey(key)) return;
    if (Send("step_complete_" + charName, {{"step", stepIndex}})) engine::PlayerPrefs::SetInt(key, 0);
}

void AnalyticsManager::LogCharSelectEvent(const std::string& charName) { Send("char_select", {{"char", charName}}); }
void AnalyticsManager::LogSelectMode(const std::string& selectValue) { Send("select_" + selectValue, {}); }
void AnalyticsManager::LogWinLose(const std::string& selectValue) { Send(selectValue, {}); }
// Type and index are joined into one value, so type "pod" with index 2 is sent as "pod_2".
void AnalyticsManager::LogSelectSkin(const std::string& vapeType, int vapeIndex) {
    SendUnguarded("select_skin", {{"skin", vapeType + "_" + std::to_string(vapeIndex)}});
}
void AnalyticsManager::LogTrickSelect(int trickIndex) { SendUnguarded("select_trick", {{"trick", trickIndex}}); }
void AnalyticsManager::LogBackgroundSelect(int backgroundIndex) {
    SendUnguarded("select_background", {{"background", backgroundIndex}});
}
void AnalyticsManager::LogJuiceSelect(int juiceIndex) { SendUnguarded("select_juice", {{"juice", juiceIndex}}); }
void AnalyticsManager::LogBeatSelect(int themeIndex, int beatIndex) {
    SendUnguarded("select_beat", {{"themeId", themeIndex}, {"beatId", beatIndex}});
}
void AnalyticsManager::LogWeaponSelectedEvent(const std::string& evName, const std::string& gunName) {
    Send(evName, {{"gun_name", gunName}});
}
