// The save record of the player's progress, stored under "DataUser". Every
// setter saves at once. On every load the party is topped up with the two
// built-in monsters when it is empty, on the first frame the record is present.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/EventID.h"
#include "game/data/DataSaveUser.h"
#include "game/data/GameData.h"
#include "game/data/map.h"
#include "game/data/step.h"

class DataUser : public GameData {
public:
    // The built-in monsters: Base64 of a CharacterData JSON object.
    static const std::string defaultCharacter_1;
    static const std::string defaultCharacter_2;

    // The record in memory; null until loaded or created.
    DataSaveUser* DataSave() const { return dataSave.get(); }

    void SaveData() override;
    void LoadData() override;
    void NewData() override;

    bool HasNoAd() const;
    void SetNoAd(bool isNoAd);
    bool HasMusic() const;
    void SetMusic(bool isOn);
    bool HasSound() const;
    void SetSound(bool isOn);
    bool HasVibration() const;
    void SetVibration(bool isOn);

    // Adds index to the step's unlock list unless present; saves either way.
    void UnlockItem(step s, int index);
    // Unlocks and answers true when the balance covers coinValue, else
    // answers false. The balance is left to the caller.
    void UnlockItem(step s, int index, float coinValue, const std::function<void(bool)>& Action);
    bool IsUnlockItem(step s, int index) const;

    float GetCoin() const;
    void UpdateCoin(float coin);  // adds (negative spends) and saves

    bool IsUnlockMap(map mapDir) const;
    void UnlockMap(map mapDir);  // appends (no duplicate check) and saves

    // Log lines of the only ways the monster list changes (tools count them):
    // a stored build, a delete, and a built-in monster put into an empty list.
    static constexpr const char* kMonsterAddedLine = "Monster added to the collection";
    static constexpr const char* kMonsterDeletedLine = "Monster deleted from the collection";
    static constexpr const char* kBuiltInAddedLine = "Built-in monster put into the empty collection";
    void AddCharacterSaveData(const CharacterSaveData& data);
    // Both match by the identity of data.characterData.
    void UpdateCharacterSaveData(const CharacterSaveData& data);
    void DeleteCharacterSaveData(const CharacterSaveData& data);
    std::vector<CharacterSaveData>& GetCharacterSaveData();

    void SetTutorial(EventID eventID, bool value);
    bool GetTutorial(EventID eventID) const;

    // True once the party fill-up of the last load has run.
    bool partyFilled() const { return partyFilled_; }

private:
    engine::Routine FillPartyWhenPresent();
    void FillParty();
    std::vector<int>* UnlockList(step s) const;
    bool Require(const char* op) const;

    std::unique_ptr<DataSaveUser> dataSave;
    bool partyFilled_ = false;
};
