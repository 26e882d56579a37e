/*
 * Keeps the level counter in memory and stores it through the data manager. The setters change
 * memory only, while PassLevel and NewData also save. A write without a record starts from level
 * 1, highest 0.
 */
#include "game/data/DataLevel.h"

#include "game/data/DataManager.h"

void DataLevel::LoadData() {
    DataManager* dm = DataManager::Instance();
    levelSave = dm ? dm->LoadData<LevelSave>(GetName()) : nullptr;
}

void DataLevel::SaveData() {
    if (!levelSave) return;
    if (DataManager* dm = DataManager::Instance()) dm->SaveData(GetName(), *levelSave);
}

void DataLevel::NewData() {
    levelSave = std::make_unique<LevelSave>(1, 0);
    SaveData();
}

void DataLevel::SetCurrentLevelId(int v) {
    if (!levelSave) levelSave = std::make_unique<LevelSave>(1, 0);
    levelSave->currentLevel = v;
}

void DataLevel::SetHighestLevelId(int v) {
    if (!levelSave) levelSave = std::make_unique<LevelSave>(1, 0);
    levelSave->highestLevel = v;
}

// The level just passed is compared before the counter moves on: current 3, highest 2 becomes
// current 4, highest 3.
void DataLevel::PassLevel() {
    if (!levelSave) levelSave = std::make_unique<LevelSave>(1, 0);
    if (levelSave->currentLevel > levelSave->highestLevel) levelSave->highestLevel = levelSave->currentLevel;
    ++levelSave->currentLevel;
    SaveData();
}
