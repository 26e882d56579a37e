// The level counter, stored under "DataLevel".
#pragma once

#include <memory>
#include <vector>

#include "game/data/GameData.h"

// One entry of the level record's dataList, stored as an id with its enemyLeft count.
struct LevelSaveData {
    int id = 0;
    int enemyLeft = 0;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("enemyLeft", enemyLeft);
    }
};

// The stored form of the level counter. The manager decodes into a default-built object, so the
// constructor without arguments must stay.
struct LevelSave {
    int currentLevel = 0;
    int highestLevel = 0;
    std::vector<LevelSaveData> dataList;
    LevelSave() = default;
    LevelSave(int currentLevelId, int highestLevelId) : currentLevel(currentLevelId), highestLevel(highestLevelId) {}
    template <class V>
    void Fields(V& v) {
        v("currentLevel", currentLevel);
        v("highestLevel", highestLevel);
        v("dataList", dataList);
    }
};

class DataLevel : public GameData {
public:
    void LoadData() override;
    void SaveData() override;
    void NewData() override;  // level 1, highest 0, stored at once

    // Gives 0 while there is no record; a fresh record starts at 1.
    int CurrentLevelId() const { return levelSave ? levelSave->currentLevel : 0; }
    void SetCurrentLevelId(int v);
    int HighestLevelId() const { return levelSave ? levelSave->highestLevel : 0; }
    void SetHighestLevelId(int v);
    int GetCurrentLevel() const { return CurrentLevelId(); }
    void PassLevel();

private:
    // Null until a load succeeds or NewData, a setter or PassLevel creates it.
    std::unique_ptr<LevelSave> levelSave;
};
