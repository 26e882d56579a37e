// Reaching a manager without making one. A singleton's Instance() finds or
// creates (and logs a temporary instance); a component that only wants to use
// a manager when the scene has one asks Find<T>(), which never creates: the
// live registered instance first, else an active one in the loaded scenes,
// else null.
#pragma once

#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

template <class T>
T* Find() {
    if constexpr (requires { T::Current(); }) {
        if (T* live = T::Current()) return live;
    }
    return engine::FindObjectOfType<T>();
}

// The player's record, only once the store has loaded it: callers can use
// it without testing the loaded data themselves.
inline DataUser* FindUser() {
    DataManager* dm = Find<DataManager>();
    DataUser* u = dm ? dm->GetData<DataUser>() : nullptr;
    return u && u->DataSave() ? u : nullptr;
}

// The player's music switch (on while the store has no record). The tracks
// monsters dance to on the stage and in the battle are music: the switch
// silences them as it does the background music.
inline bool MusicSwitchOn() {
    DataUser* u = FindUser();
    return !u || u->HasMusic();
}
