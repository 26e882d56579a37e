// The game's front for analytics: one operation per kind of event. Sends are
// wrapped so analytics never stops the game. The first instance serves the
// whole run.
#pragma once

#include <string>
#include <vector>

#include "game/core/MonoSingleton.h"
#include "platform/Firebase.h"

class AnalyticsManager : public Pylo::Runtime::MonoSingleton<AnalyticsManager> {
public:
    static AnalyticsManager* instance() { return Current(); }

    void Awake() override;

    void LogEventInGame(const std::string& eventName, const std::string& modeName, const std::string& selectValue);
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogPassTutorialEvent(const std::string& step);
    void LogThemeHomeSelectEvent(const std::string& themeName);
    void LogCountSelectEvent(const std::string& eventName);
    void LogItemSelectEvent(const std::string& itemName, const std::string& type);
    void LogThemeTrendingSelectEvent(const std::string& themeName);
    void LogClickEvent(const std::string& clickName);
    void LogLevelCompletedEvent(int level);
    void LogLevelFailedEvent(int level);
    void LogLevelSelectEvent(int level);
    void LogLevelStartEvent(int level);
    void LogNextStepEvent(int stepIndex, const std::string& charName);
    void LogCharSelectEvent(const std::string& charName);
    void LogSelectMode(const std::string& selectValue);
    void LogWinLose(const std::string& selectValue);
    // These four let an exception through to the caller.
    void LogSelectSkin(const std::string& vapeType, int vapeIndex);
    void LogTrickSelect(int trickIndex);
    void LogBackgroundSelect(int backgroundIndex);
    void LogJuiceSelect(int juiceIndex);
    void LogBeatSelect(int themeIndex, int beatIndex);
    void LogWeaponSelectedEvent(const std::string& evName, const std::string& gunName);

private:
    // Sends and reports success; an exception is logged and swallowed.
    static bool Send(const std::string& name, const std::vector<platform::firebase::Parameter>& params);
    static void SendUnguarded(const std::string& name, const std::vector<platform::firebase::Parameter>& params);
};
