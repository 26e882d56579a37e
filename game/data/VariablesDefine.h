// Names of the plain preference keys.
#pragma once

// Holds the key texts shared by the classes that read and write plain preferences. Each value
// equals its constant's name, but only the value reaches the store. Changing a value therefore
// drops what players have saved and brings back the reader's default, while renaming a constant
// alone is harmless to saved data.
struct VariablesDefine {
    // The three setting keys are read by GlobalData, where a missing key counts as on.
    static constexpr const char* playerpref_setting_music = "playerpref_setting_music";
    static constexpr const char* playerpref_setting_sound = "playerpref_setting_sound";
    static constexpr const char* playerpref_setting_vibrate = "playerpref_setting_vibrate";
    static constexpr const char* playerpref_player_tutorial = "playerpref_player_tutorial";
    static constexpr const char* playerpref_player_tutorial_mixbeat = "playerpref_player_tutorial_mixbeat";
    static constexpr const char* playerpref_player_first_battle = "playerpref_player_first_battle";
    static constexpr const char* playerpref_player_tutorial_mixMonster = "playerpref_player_tutorial_mixMonster";
    static constexpr const char* playerpref_player_completed_make_firstMonster =
        "playerpref_player_completed_make_firstMonster";
    static constexpr const char* playerpref_player_unlock_mixbeat = "playerpref_player_unlock_mixbeat";
    static constexpr const char* playerpref_player_unlock_battle = "playerpref_player_unlock_battle";
    static constexpr const char* playerpref_player_first_open = "playerpref_player_first_open";
    static constexpr const char* playerpref_player_win_battle = "playerpref_player_win_battle";
    // Holds a date as text, unlike the flags and counters, which are integers.
    static constexpr const char* playerpref_last_time_get_reward = "playerpref_last_time_get_reward";
    static constexpr const char* playerpref_day_dailyreward = "playerpref_day_dailyreward";
    static constexpr const char* playerpref_can_show_dailyreward = "playerpref_can_show_dailyreward";
};
