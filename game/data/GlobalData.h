// Audio and vibration switches kept as plain keys. Nothing writes them, so
// they read on; the settings popup switches the user record's values.
#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/VariablesDefine.h"

struct GlobalData {
    static bool IsMusicOn() { return engine::PlayerPrefs::GetInt(VariablesDefine::playerpref_setting_music, 1) == 1; }
    static bool IsSoundOn() { return engine::PlayerPrefs::GetInt(VariablesDefine::playerpref_setting_sound, 1) == 1; }
    static bool IsVibrateOn() {
        return engine::PlayerPrefs::GetInt(VariablesDefine::playerpref_setting_vibrate, 1) == 1;
    }
};
