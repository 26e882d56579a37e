// Static access to the current preference store, the way the game's code
// reads and writes its keys: PlayerPrefs::GetInt("Rate", 0).
#pragma once

#include "engine/prefs/Prefs.h"

namespace engine {

// Looks up Prefs::Current() afresh on every call and holds no state, so the same calls reach the
// new store after Prefs::Open or UseInMemory. Setters change memory only; Save writes the file.
struct PlayerPrefs {
    // No conversion between types: after SetFloat("Rate", 2), GetInt("Rate", 5) gives 5.
    static int GetInt(std::string_view key, int defaultValue = 0) { return Prefs::Current().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return Prefs::Current().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Prefs::Current().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Prefs::Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Prefs::Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Prefs::Current().SetString(key, value); }
    // The caller's string comes back holding the key's previous text, so clear it before appending
    // new text.
    static void SwapInString(std::string_view key, std::string& value) { Prefs::Current().SwapInString(key, value); }
    static void SwapInPieces(std::string_view key, PiecedText& value) { Prefs::Current().SwapInPieces(key, value); }
    static bool HasKey(std::string_view key) { return Prefs::Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Prefs::Current().DeleteKey(key); }
    static void DeleteAll() { Prefs::Current().DeleteAll(); }
    // Also true when nothing changed or the store is in memory; after false the changes stay
    // pending for the next call.
    static bool Save() { return Prefs::Current().Flush(); }
};

}  // namespace engine
