// Base of every save record component. The save store drives these in its
// take-up loop; each record stores itself under its class name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameData : public engine::Component {
public:
    // Once after the record has been loaded or created.
    virtual void Initiate() {}
    // A fresh record in memory (whether it is also stored is the record's choice).
    virtual void NewData() {}
    // Migrates an old stored record.
    virtual void UpdateData() {}
    virtual void SaveData() {}
    virtual void LoadData() {}
    // Whether the preference store holds the key GetName().
    virtual bool HasData();
    virtual bool HasUpdateData() { return false; }
    // Waits one frame; nothing starts it.
    virtual engine::Routine ProcessData();
    // The runtime class's full name, the record's preference key.
    virtual std::string GetName() const;
};
