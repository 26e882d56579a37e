// Sound identifiers: every effect and music track is played by one of these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class AudioType : int {
    BG_MUSIC = 1,
    CLICK = 2,
    BGEndGame = 3,
    BtnDone = 4,
    BtnNext = 5,
    SelectItem = 6,
    ResultWin = 7,
    Start = 8,
    UnlockItem = 9,
    Complete = 10,
    BG_music_party = 11,
    DropCharacter = 12,
    CashOut = 13,
    CoinIn = 14,
    PutCharMix = 15,
    RandomItem = 16,
    Appear = 17,
    BreakBox = 18,
    StarNormal = 19,
    StarFinish = 20,
};

namespace audio_type_detail {
inline constexpr std::string_view kNames[] = {
    "BG_MUSIC",     "CLICK",       "BGEndGame",  "BtnDone",   "BtnNext",    "SelectItem",    "ResultWin",
    "Start",        "UnlockItem",  "Complete",   "BG_music_party", "DropCharacter", "CashOut", "CoinIn",
    "PutCharMix",   "RandomItem",  "Appear",     "BreakBox",  "StarNormal", "StarFinish",
};
inline constexpr int kFirst = 1;
inline constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
}  // namespace audio_type_detail

// The member name as the logs print it; a value outside the list prints as
// its number.
inline std::string AudioTypeName(AudioType t) {
    const int v = static_cast<int>(t);
    if (v >= audio_type_detail::kFirst && v < audio_type_detail::kFirst + audio_type_detail::kCount)
        return std::string(audio_type_detail::kNames[v - audio_type_detail::kFirst]);
    return std::to_string(v);
}

// The identifier with that member name, if any.
inline std::optional<AudioType> AudioTypeFromName(std::string_view name) {
    for (int i = 0; i < audio_type_detail::kCount; ++i)
        if (audio_type_detail::kNames[i] == name) return static_cast<AudioType>(i + audio_type_detail::kFirst);
    return std::nullopt;
}
