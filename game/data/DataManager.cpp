/*
 * Runs the life cycle of the save records and protects stored values that cannot be read. Initiate
 * loads each record or creates it, and pause and quit save them all. When a stored value is not a
 * readable record, it is copied to a side key before its own key is deleted, so the following load
 * finds nothing and a fresh record takes its place.
 */
#include "game/data/DataManager.h"

#include <fmt/format.h>

ItemAsset* DataManager::GetItemAsset(step s) const {
    for (const auto& a : itemAssetList)
        if (a && a->itemType == s) return a.get();
    return nullptr;
}

// Each record is finished, its own Initiate included, before the next one is loaded. A record's
// Initiate therefore cannot count on records later in the list.
void DataManager::Initiate() {
    MonoSingleton::Initiate();
    // The list is re-read on every pass: a record may add records.
    for (size_t i = 0; i < gameDatasList.size(); ++i) {
        GameData* record = gameDatasList[i].Get();
        if (!record) continue;
        record->LoadData();
        if (!record->HasData()) {
            // A new record skips the migration branch, which is only for data that came from the
            // store.
            record->NewData();
        } else if (record->HasUpdateData()) {
            record->UpdateData();
            engine::Log::Error(fmt::format("{} has Update!!", record->GetName()));
        }
        record->Initiate();
    }
}

void DataManager::LoadAllData() {
    for (size_t i = 0; i < gameDatasList.size(); ++i)
        if (GameData* r = gameDatasList[i].Get()) r->LoadData();
}

void DataManager::SaveAllData() {
    for (size_t i = 0; i < gameDatasList.size(); ++i)
        if (GameData* r = gameDatasList[i].Get()) r->SaveData();
}

void DataManager::DeleteAllData() {
    for (size_t i = 0; i < gameDatasList.size(); ++i)
        if (GameData* r = gameDatasList[i].Get()) r->NewData();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

void DataManager::OnApplicationQuit() { SaveAllData(); }

// An empty text has nothing worth copying, so it is only logged.
void DataManager::SetAsideUnreadable(const std::string& key, const std::string& text, engine::DecodeError e) {
    if (e == engine::DecodeError::Empty) {
        engine::Log::Error(fmt::format("Saved record {} is empty; a fresh one is created", key));
    } else {
        const std::string aside = KeepAside(key, text);
        engine::Log::Error(fmt::format("Saved record {} is {}; kept as {} and a fresh one is created", key,
                                       engine::DecodeErrorText(e), aside));
    }
    // The delete comes last, after the copy is in place.
    engine::PlayerPrefs::DeleteKey(key);
}

std::string DataManager::KeepAside(const std::string& key, const std::string& text) {
    // Never overwrite an earlier kept value with a different one.
    std::string aside = UnreadableKey(key);
    // With "DataUser.unreadable" taken by another text, the loop tries "DataUser.unreadable.2",
    // then ".3". It stops at a free key or at one already holding this text, so the same bad value
    // does not pile up copies.
    for (int n = 2; engine::PlayerPrefs::HasKey(aside) && engine::PlayerPrefs::GetString(aside) != text; ++n)
        aside = fmt::format("{}.{}", UnreadableKey(key), n);
    engine::PlayerPrefs::SetString(aside, text);
    return aside;
}

bool DataManager::HoldsText(const std::string& key) {
    using Kind = engine::Prefs::Kind;
    const std::optional<Kind> kind = engine::Prefs::Current().KindOf(key);
    // An absent key also passes, since there is no number to keep aside.
    if (!kind || *kind == Kind::String) return true;
    const bool isInt = *kind == Kind::Int;
    const std::string text = isInt ? std::to_string(engine::PlayerPrefs::GetInt(key))
                                   : fmt::format("{}", engine::PlayerPrefs::GetFloat(key));
    const std::string aside = KeepAside(key, text);
    engine::Log::Error(fmt::format("Saved record {} holds {} {}, not a text; kept as {} and a fresh one is created",
                                   key, isInt ? "an int" : "a float", text, aside));
    engine::PlayerPrefs::DeleteKey(key);
    return false;
}
