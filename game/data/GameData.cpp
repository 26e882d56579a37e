/*
 * The preference key is the runtime class's name, so renaming a record class makes HasData miss
 * data stored under the old name.
 */
#include "game/data/GameData.h"

#include <typeinfo>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/TypeName.h"
#include "game/data/DataManager.h"

bool GameData::HasData() {
    DataManager::Instance();
    return engine::PlayerPrefs::HasKey(GetName());
}

engine::Routine GameData::ProcessData() { co_await engine::Wait::NextFrame(); }

std::string GameData::GetName() const { return game::DemangledName(typeid(*this)); }
