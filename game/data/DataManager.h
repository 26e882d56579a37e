// The save store of a scene: the content catalogues, the per-step item
// catalogues and the save records, plus the one stored form of a record
// (compact JSON -> UTF-8 -> Base64, one preference string per record).
//
// A stored record that cannot be decoded (bad Base64, UTF-8 or JSON), or a
// key holding an empty text or a number, counts as absent: the failure is
// logged, the value is copied as text to "<key>.unreadable" so nothing is
// lost, and the key is dropped so the record is created fresh.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serial/RecordCodec.h"
#include "game/core/MonoSingleton.h"
#include "game/core/TypeName.h"
#include "game/data/GameAsset.h"
#include "game/data/GameData.h"
#include "game/data/ItemAsset.h"
#include "game/data/step.h"

class DataManager : public Pylo::Runtime::MonoSingleton<DataManager> {
public:
    std::vector<std::shared_ptr<GameAsset>> assetsList;
    std::vector<std::shared_ptr<ItemAsset>> itemAssetList;
    std::vector<engine::Ref<GameData>> gameDatasList;

    // Takes up every record: load, create when absent, migrate, initiate.
    void Initiate() override;

    // The catalogue whose class is exactly T, or null.
    template <class T>
    T* GetAsset() const {
        for (const auto& a : assetsList)
            if (a && typeid(*a) == typeid(T)) return static_cast<T*>(a.get());
        return nullptr;
    }
    ItemAsset* GetItemAsset(step s) const;
    // The record component whose class is exactly T, or null.
    template <class T>
    T* GetData() const {
        for (const auto& r : gameDatasList)
            if (GameData* d = r.Get(); d && typeid(*d) == typeid(T)) return static_cast<T*>(d);
        return nullptr;
    }

    // Stores `record` under `key` and flushes the store at once.
    template <class T>
    void SaveData(const std::string& key, const T& record) {
        engine::PlayerPrefs::SwapInPieces(key, engine::RecordEncoder::ForThisThread().EncodeToPieces(record));
        engine::PlayerPrefs::Save();
    }
    // The record stored under `key`; null when absent or unreadable (see above).
    template <class T>
    std::unique_ptr<T> LoadData(const std::string& key) {
        if (!engine::PlayerPrefs::HasKey(key)) return nullptr;
        if (!HoldsText(key)) return nullptr;
        return Decode<T>(key, engine::PlayerPrefs::GetString(key), true);
    }
    // The same decoding of a text given directly; null (logged) when it fails.
    template <class T>
    std::unique_ptr<T> LoadDataFromJson(const std::string& jsonData) {
        return Decode<T>("", jsonData, false);
    }
    bool HasData(const std::string& key) const { return engine::PlayerPrefs::HasKey(key); }

    void LoadAllData();
    void SaveAllData();
    // Every record replaced by a fresh one in memory.
    void DeleteAllData();

    void OnApplicationPause(bool paused) override;
    // Saves instead of dropping the instance, so the store stays reachable
    // while the app goes down.
    void OnApplicationQuit() override;

    // Key under which an unreadable stored text is kept.
    static std::string UnreadableKey(const std::string& key) { return key + ".unreadable"; }

private:
    template <class T>
    std::unique_ptr<T> Decode(const std::string& key, const std::string& text, bool stored) {
        auto record = std::make_unique<T>();
        engine::DecodeError e = engine::DecodeRecord(text, *record);
        if (e == engine::DecodeError::None) return record;
        if (stored) SetAsideUnreadable(key, text, e);
        else if (e != engine::DecodeError::Empty)
            engine::Log::Error(std::string("Record text could not be read: ") + engine::DecodeErrorText(e));
        return nullptr;
    }
    void SetAsideUnreadable(const std::string& key, const std::string& text, engine::DecodeError e);
    // False when `key` holds a number instead of a record's text; the number
    // is then kept aside like an unreadable text and the key dropped.
    bool HoldsText(const std::string& key);
    // Copies `text` to the first free "<key>.unreadable" slot (or the one
    // already holding it) and returns that slot's key.
    static std::string KeepAside(const std::string& key, const std::string& text);
};
